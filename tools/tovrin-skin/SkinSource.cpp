// Loading a SOURCE through the skin manager, with the load's dialogs caught as failures.
#include "tools/tovrin-skin/Commands.h"

#include "framework/core/Dialogs.h"
#include "framework/base/SysUtils.h"
#include "skin/data/sSkinImageSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace tools {
namespace {
namespace fs = std::filesystem;

// Stays null until SetInternalSourceSetup is called; while null, LoadSkinSource refuses the
// internal source.
InternalSourceSetup gInternalSourceSetup = nullptr;
constexpr std::string_view kPackageExtension = ".vlz";

// SOURCE as a path, else as the name of a skin in the user's skin folder, found as the skin
// manager finds a skin name: the package NAME.vlz first, then the folder NAME.
fs::path FindSource(const std::string& typed) {
    const std::string source = skin::WithoutTrailingSlashes(typed); // "Pewter/" names the folder Pewter
    std::error_code error;
    // If the path cannot be made absolute or does not exist, the text is tried as a skin name
    // instead.
    const fs::path path = fs::absolute(source, error);
    if (!error && fs::exists(path, error))
        return path;
    const fs::path skins = skin::TsSkinManager::DefaultSkinDirectory();
    // Only a bare name is looked up in the skin folder; anything with a slash, or "." or "..", can
    // only be a path.
    const bool isName = !source.empty() && source.find('/') == std::string::npos && source != "." && source != "..";
    if (isName) {
        std::string name = source;
        // The size check keeps ".vlz" alone from shrinking to an empty name. For example,
        // "Pewter.vlz" becomes "Pewter", and skins/Pewter.vlz is tried before skins/Pewter.
        if (name.size() > kPackageExtension.size() && name.ends_with(kPackageExtension))
            name.resize(name.size() - kPackageExtension.size());
        for (const fs::path& candidate : {skins / (name + std::string(kPackageExtension)), skins / name})
            if (fs::exists(candidate, error))
                return candidate;
    }
    // The skin folder is named in the message only when the text was looked up there as a name.
    throw framework::Exception("Skin source \"" + source + "\" does not exist" +
                               (isName ? ", nor is it a skin in " + skins.string() : std::string()));
}

// A failure of the load, naming the file it came from unless its message already does.
std::string NamingTheFile(const std::string& file, const std::string& message) {
    // This keeps the path from appearing twice when the message already contains it.
    return message.find(file) != std::string::npos ? message : file + ": " + message;
}
} // namespace

void SetInternalSourceSetup(InternalSourceSetup setup) { gInternalSourceSetup = setup; }

fs::path FindSkinSource(const std::string& source) { return FindSource(source); }

int ParseIntegerOption(const std::string& option, const std::string& value) {
    try {
        // A conversion failure is rethrown with the option's name, so the user sees which option
        // was wrong.
        return framework::StrToInt(value);
    } catch (const framework::EConvertError&) {
        throw framework::Exception(option + ": '" + value + "' is not a valid integer value");
    }
}

skin::TColor ParseColourOption(const std::string& option, const std::string& value) {
    // Without a leading '#', the value is read as an integer already in 0x00BBGGRR order.
    if (value.empty() || value.front() != '#')
        return skin::TColor(ParseIntegerOption(option, value));
    constexpr std::size_t kHexDigits = 6; // #RRGGBB
    const std::string digits = value.substr(1);
    const bool hex = digits.size() == kHexDigits &&
                     std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!hex)
        throw framework::Exception(option + ": '" + value + "' is not a colour (a decimal 0x00BBGGRR value or #RRGGBB)");
    const unsigned long rgb = std::stoul(digits, nullptr, 16);
    // This swaps red and blue into 0x00BBGGRR. For example, #FF8000 gives rgb 0xFF8000, and the
    // result is 0x0080FF: red 0xFF moves to the low byte, green 0x80 stays and blue 0x00 moves up.
    return skin::TColor((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

std::unique_ptr<skin::TsSkinManager> LoadSkinSource(const std::string& source, const SkinSourceOptions& options) {
    std::error_code error;
    const bool internal = source == kInternalSource;
    const fs::path path = internal ? fs::path() : FindSource(source);
    const std::string file = internal ? source : path.string();
    if (internal && gInternalSourceSetup == nullptr)
        throw framework::Exception("Skin source \"" + source + "\" is not available here");

    // Failures of the load reach the user as error dialogs; here they become the tool's failure.
    std::string failure;
    // Only the first error is kept as the failure; warnings and later errors go to stderr.
    // Answering Ok lets the load run on rather than stop at a dialog.
    framework::SetMessagePresenter([&failure](framework::MessageKind kind, const std::string& text) {
        if (kind == framework::MessageKind::Error && failure.empty())
            failure = text;
        else
            std::fprintf(stderr, "%s\n", text.c_str());
        return framework::DialogAnswer::Ok;
    });
    // Its destructor clears the presenter on every exit from this function, including a throw.
    struct ResetPresenter {
        ~ResetPresenter() { framework::SetMessagePresenter(nullptr); }
    } reset;

    auto manager = std::make_unique<skin::TsSkinManager>();
    manager->SetLoadDiagnostics(options.Diagnostics);
    if (options.HueOffset)
        manager->SetHueOffset(*options.HueOffset);
    if (options.Saturation)
        manager->SetSaturation(*options.Saturation);
    manager->SetExtendedBorders(options.ExtendedBorders);

    // For the internal source the path is empty, so this directory is empty too.
    const fs::path directory = path.parent_path();
    if (internal) {
        gInternalSourceSetup(*manager);
        // Set again after the callback, so the option's value holds whatever the callback set.
        manager->SetExtendedBorders(options.ExtendedBorders);
    } else if (fs::is_directory(path, error)) {
        manager->SetSkinDirectory(directory.string());
        manager->SetSkinName(path.filename().string());
    } else if (path.extension() == kPackageExtension) {
        manager->SetSkinDirectory(directory.string());
        // For example, /a/Pewter.vlz gives directory /a and skin name Pewter.
        manager->SetSkinName(path.stem().string());
    } else {
        // Any other file is taken as a stored package.
        skin::TsStoredSkin stored;
        stored.Name = path.filename().string();
        if (!skin::ReadFileBytes(path.string(), stored.Data))
            throw framework::Exception("Cannot read \"" + file + "\"");
        // The stored skin is added before the name is set, and the name matches stored.Name.
        manager->InternalSkins().push_back(std::move(stored));
        manager->SetSkinDirectory((path.string() + ".no-skins"));
        manager->SetSkinName(path.filename().string());
    }
    // Errors the presenter caught during the calls above surface here as one exception.
    if (!failure.empty())
        throw framework::Exception(NamingTheFile(file, failure));
    // A load can end with no error and still leave no active skin; that case is a failure too.
    if (!manager->SkinData().Active)
        throw framework::Exception("Skin source \"" + file + "\" holds no skin");
    return manager;
}

} // namespace tools
