// The skin manager's properties, its choice of source, loading, and the announcements of
// loaded, refreshed and removed skins to every window.
#include "skin/data/sSkinManager.h"

#include "framework/base/Cp1251.h"
#include "framework/core/SkinCommand.h"
#include "framework/core/WidgetProperties.h"
#include "skin/data/sSkinAdjust.h"
#include "skin/data/sSkinHost.h"
#include "skin/data/sSkinCommands.h"
#include "skin/data/sSkinKeys.h"
#include "skin/data/sSkinModelLookups.h"
#include "skin/data/sSkinOptionsLoad.h"
#include "skin/data/sSkinPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QVariant>

#include <filesystem>
#include <unordered_set>

namespace skin {
namespace {

// The first manager constructed becomes the default; SetIsDefault can move the mark, and the
// destructor clears it only when it points at that manager.
TsSkinManager* gDefaultManager = nullptr;
// True while a skin is being read or rebuilt; each setter goes through FlagGuard, so nested loads
// keep it set until the outermost one ends.
bool gLoading = false;
// True only while SKC_SKIN_LOADED goes out to the windows.
bool gAnnouncing = false;
// While previewing, ChooseSource lets an existing skin folder win over a package of the same name.
bool gPreviewing = false;
// The "/vlver" switch is tested once per process, however many managers are constructed.
bool gVersionSwitchChecked = false;
// When SetCommandLine has stored a list, it replaces the application's arguments for every switch
// test.
std::optional<QStringList> gCommandLine;
// Empty means ProgramFolder falls back to the application's folder or the current folder.
std::string gProgramFolder;

constexpr const char* kOptionsFile = "Options.dat";
constexpr const char* kPackageExtension = ".vlz";
// Skins newer than this get a warning on load; skins older than kOldestCurrentVersion get a
// notice, and only under "/vltest".
constexpr double kNewestSupportedVersion = 8.99;
constexpr double kOldestCurrentVersion = 7;

// Sets a process-wide flag for the lifetime of the guard, restoring the previous value.
class FlagGuard {
public:
    // Because each guard restores the value it found, an inner guard that sets gLoading again
    // leaves it true when it ends, and the outer guard is the one that clears it.
    FlagGuard(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
    ~FlagGuard() { flag_ = previous_; }

private:
    bool& flag_;
    bool previous_;
};

QStringList CommandLine() {
    if (gCommandLine)
        return *gCommandLine;
    return QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList{};
}

// Each argument is lowercased and compared whole, so name must be given in lower case: "/VLVER"
// matches "/vlver", but "/vlver2" does not.
bool HasSwitch(const char* name) {
    for (const QString& argument : CommandLine())
        if (argument.toLower() == QLatin1String(name))
            return true;
    return false;
}

// An empty path becomes "/", and a path that already ends in "/" is returned unchanged.
std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// The error_code overload turns a missing file or an access error into false instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The last four characters are compared without regard to case, so "Dark.VLZ" gives "Dark"; a name
// without the extension, or shorter than it, is returned as it is.
std::string DropPackageExtension(std::string name) {
    constexpr std::size_t kLength = 4;
    if (name.size() >= kLength && EqualsIgnoringCase(name.substr(name.size() - kLength), kPackageExtension))
        name.resize(name.size() - kLength);
    return name;
}

std::string ExceptionText(const std::exception& failure) { return failure.what(); }

} // namespace

struct TsSkinManager::ChosenSource {
    SkinSourceKind Kind = SkinSourceKind::None;
    std::string Path; // package file, or skin folder with trailing "/"
    int InternalIndex = -1;
};

namespace {

// A load failure names the skin it came from, as the skin tool does: the package file, the
// folder or the stored skin, unless the engine's message already names it ("Stream read error"
// alone does not say which skin is damaged). Paths are UTF-8; the message is Windows-1251.
std::string NamingTheSource(const std::string& message, const std::string& where) {
    // For example, "Stream read error" from "/skins/Dark.vlz" becomes "/skins/Dark.vlz: Stream
    // read error", the path converted to Windows-1251 first; an empty source or a message that
    // already holds it leaves the message as it is.
    if (where.empty() || message.find(where) != std::string::npos)
        return message;
    return framework::Utf8ToCp1251(where) + ": " + message;
}

} // namespace

// A folder is named without its trailing "/" (a lone "/" stays as it is); an internal index out of
// range, or a source of no kind, gives an empty name.
std::string TsSkinManager::SourceName(const ChosenSource& source) const {
    switch (source.Kind) {
    case SkinSourceKind::PackageFile:
        return source.Path;
    case SkinSourceKind::Folder:
        return source.Path.size() > 1 && source.Path.back() == '/' ? source.Path.substr(0, source.Path.size() - 1)
                                                                   : source.Path;
    case SkinSourceKind::Internal:
        if (source.InternalIndex >= 0 && source.InternalIndex < int(internalSkins_.size()))
            return internalSkins_[std::size_t(source.InternalIndex)].Name;
        break;
    default:
        break;
    }
    return {};
}

TsSkinManager::TsSkinManager(QObject* parent) : QObject(parent) {
    skinDirectory_ = DefaultSkinDirectory();
    RebuildThirdLists();
    if (gDefaultManager == nullptr)
        gDefaultManager = this;
    if (!gVersionSwitchChecked) {
        gVersionSwitchChecked = true;
        if (HasSwitch("/vlver"))
            SkinHost().ShowMessage(framework::MessageKind::Information, "Velcora v" + std::string(kVersion));
    }
}

// The preview link is dropped before deactivation, so the SKC_SKIN_REMOVED broadcast from
// SetActive(false) runs without it.
TsSkinManager::~TsSkinManager() {
    previewLink_.reset();
    SetActive(false);
    extendedBorders_ = false;
    if (gDefaultManager == this)
        gDefaultManager = nullptr;
}

TsSkinManager* TsSkinManager::DefaultManager() { return gDefaultManager; }
bool TsSkinManager::SkinLoadingNow() { return gLoading; }
bool TsSkinManager::SkinAnnouncingNow() { return gAnnouncing; }
bool TsSkinManager::PreviewingNow() { return gPreviewing; }
bool& TsSkinManager::PreviewFlag() { return gPreviewing; }
bool TsSkinManager::LayeredWindowsAvailable() { return SkinHost().LayeredWindowsAvailable(); }
void TsSkinManager::SetCommandLine(const QStringList& arguments) { gCommandLine = arguments; }

bool TsSkinManager::ButtonHasPointer(QObject* button) { return SkinHost().HasPointer(button); }

bool TsSkinManager::IsDefault() const { return gDefaultManager == this; }
// Clearing the mark has no effect unless this manager currently holds it.
void TsSkinManager::SetIsDefault(bool isDefault) {
    if (isDefault)
        gDefaultManager = this;
    else if (gDefaultManager == this)
        gDefaultManager = nullptr;
}

// ---------------------------------------------------------------- streaming

void TsSkinManager::BeginLoading() { streaming_ = true; }

// Streamed properties may have left the directory, the icon-line section or the third-party lists
// empty; they get their defaults before the loaded skin is announced, without animation.
void TsSkinManager::EndLoading() {
    streaming_ = false;
    if (skinDirectory_.empty())
        skinDirectory_ = DefaultSkinDirectory();
    if (MenuSupport.IcoLineSkin.empty())
        MenuSupport.IcoLineSkin = kIcoLineSection;
    RebuildThirdLists();
    if (active_ && !skinName_.empty())
        AnnounceSkinLoaded(false);
    Fire(OnActivate);
}

// An empty list is refilled from the defaults before it is split, so each thirdLists_ entry holds
// one name per line of its text.
void TsSkinManager::RebuildThirdLists() {
    const ThirdPartyList defaults = DefaultThirdParty();
    for (int i = 0; i < kThirdPartyListCount; ++i) {
        if (ThirdParty[i].empty())
            ThirdParty[i] = defaults[i];
        thirdLists_[i] = SplitLines(ThirdParty[i]);
    }
}

// ---------------------------------------------------------------- properties

std::string TsSkinManager::SkinInfo() const {
    // "N/A" unless a model is loaded and has already been announced active.
    return modelLoaded_ && model_.SkinData.Active ? VersionText(model_.SkinData.Version) : "N/A";
}

// The name is stored without its package extension even while inactive; it is loaded only when
// skinning is on, between OnBeforeChange and OnAfterChange.
void TsSkinManager::SetSkinName(const std::string& name) {
    const std::string previous = skinName_;
    skinName_ = DropPackageExtension(name);
    if (!active_)
        return;
    Fire(OnBeforeChange);
    ApplyNewName(previous);
    Fire(OnAfterChange);
}

// LoadFrom replaces the model only at its end, so after a failure the previous model stays, the
// previous name is restored, and while active_ is still true that model is announced again.
void TsSkinManager::ApplyNewName(const std::string& previous) {
    FlagGuard loading(gLoading, true);
    // LoadFrom copies this mark into the fresh model, so a skin under a new name stays inactive
    // until AnnounceSkinLoaded sets it.
    model_.SkinData.Active = false;
    loadFailure_.clear();
    std::optional<ChosenSource> source;
    try {
        source = ChooseSource();
        if (source)
            LoadFrom(*source);
        else
            active_ = false;
    } catch (const std::exception& failure) {
        skinName_ = previous;
        loadFailure_ = NamingTheSource(ExceptionText(failure), source ? SourceName(*source) : std::string());
        SkinHost().ShowMessage(framework::MessageKind::Error, loadFailure_);
    }
    // While updatePending_ is set the announcement is held back; during streaming OnActivate is
    // left to EndLoading.
    if (active_) {
        if (!updatePending_)
            AnnounceSkinLoaded(true);
        if (!streaming_)
            Fire(OnActivate);
    } else {
        RemoveSkin();
        Fire(OnDeactivate);
    }
}

// Switching on always reloads the current name, even when skinning is already on; switching off
// with an empty name only clears the flag and fires no event.
void TsSkinManager::SetActive(bool active) {
    if (active) {
        active_ = true;
        SetSkinName(skinName_);
        return;
    }
    if (!active_)
        return;
    active_ = false;
    if (skinName_.empty())
        return;
    // During streaming the skin is not removed from the windows, but the common indexes are still
    // reset.
    if (!streaming_)
        RemoveSkin();
    commonIndexes_ = TsCommonIndexes{};
    Fire(OnDeactivate);
}

void TsSkinManager::SetSkinDirectory(const std::string& directory) {
    if (directory == skinDirectory_)
        return;
    skinDirectory_ = directory;
    Fire(OnSkinListChanged);
}

// Both settings are kept as they are used, whoever sets them (the command line checks its own
// range; the skin tool and a preview do not).
void TsSkinManager::SetHueOffset(int degrees) {
    // The request is normalised first, so one that equals the current value after normalising does
    // not reload the skin.
    degrees = EffectiveHueOffset(degrees);
    if (degrees == hueOffset_)
        return;
    hueOffset_ = degrees;
    AfterSettingChange();
}

void TsSkinManager::SetSaturation(int percent) {
    percent = EffectiveSaturation(percent);
    if (percent == saturation_)
        return;
    saturation_ = percent;
    AfterSettingChange();
}

// Reloads only a live, loaded skin outside streaming; the refresh comes after the guard ends, so
// windows repaint with gLoading false.
void TsSkinManager::AfterSettingChange() {
    if (!active_ || streaming_ || !modelLoaded_)
        return;
    {
        FlagGuard loading(gLoading, true);
        ReloadSkin();
        Fire(OnAfterChange);
    }
    if (!updatePending_)
        RefreshAll(true);
}

// The flag changes even without a model; with one, the border pictures are prepared before the
// reload, whether or not skinning is active.
void TsSkinManager::SetExtendedBorders(bool extended) {
    if (extended == extendedBorders_)
        return;
    extendedBorders_ = extended;
    if (!modelLoaded_)
        return;
    {
        FlagGuard loading(gLoading, true);
        PrepareExtendedBorderPictures();
        ReloadSkin();
    }
    if (!streaming_)
        RefreshAll(true);
}

// Comment lines (";") and empty lines are kept as they are; every other line loses all its spaces,
// so "COLOR = 255" becomes "COLOR=255".
void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines) {
    commonSections_.clear();
    for (const std::string& line : lines) {
        if (line.empty() || line.front() == ';') {
            commonSections_.push_back(line);
            continue;
        }
        std::string packed;
        for (char c : line)
            if (c != ' ')
                packed += c;
        commonSections_.push_back(packed);
    }
    AfterSettingChange();
}

// ---------------------------------------------------------------- directories

void TsSkinManager::SetProgramFolder(const std::string& folder) {
    gProgramFolder = folder.empty() ? std::string() : WithTrailingSlash(folder);
}

// Order of choice: the folder set by SetProgramFolder, the application's folder, the current
// folder; each ends in "/".
std::string TsSkinManager::ProgramFolder() {
    if (!gProgramFolder.empty())
        return gProgramFolder;
    if (QCoreApplication::instance())
        return WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
    return WithTrailingSlash(QDir::currentPath().toStdString());
}

// With no data location, "~/.local/share" is used, so for a home of "/home/u" the result is
// "/home/u/.local/share/Tovrin/Skins".
std::string TsSkinManager::DefaultSkinDirectory() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const std::string base = data.isEmpty() ? QDir::homePath().toStdString() + "/.local/share" : data.toStdString();
    return base + "/Tovrin/Skins";
}

// With a program folder "/opt/app/": "../Skins" gives "/opt/Skins/", "./Skins" and "Skins" give
// "/opt/app/Skins/", "~/s" gives the home folder followed by "/s/", and "/abs" gives "/abs/".
std::string TsSkinManager::ResolvedSkinDirectory() const {
    const std::string program = ProgramFolder();
    const std::string& value = skinDirectory_;
    std::string resolved;
    if (value.rfind("..", 0) == 0) {
        // The parent of the program's folder, with its trailing separator.
        const std::filesystem::path parent = std::filesystem::path(program.substr(0, program.size() - 1)).parent_path();
        resolved = WithTrailingSlash(parent.string()) + (value.size() > 3 ? value.substr(3) : "");
    } else if (value.rfind("./", 0) == 0) {
        resolved = program + value.substr(2);
    } else if (value == ".") {
        resolved = program;
    } else if (value.rfind("~/", 0) == 0 || value == "~") {
        resolved = QDir::homePath().toStdString() + value.substr(1);
    } else if (value.empty() || value.front() != '/') {
        resolved = program + value;
    } else {
        resolved = value;
    }
    return WithTrailingSlash(resolved);
}

// ---------------------------------------------------------------- loading

std::optional<TsSkinManager::ChosenSource> TsSkinManager::ChooseSource() {
    // Order of choice: the package file (unless a folder wins in preview), then a folder holding
    // Options.dat (or, in preview with preview options, any such folder), then a stored skin;
    // nullopt when none of them exists.
    const std::string resolved = ResolvedSkinDirectory();
    const std::string folder = resolved + skinName_;
    const bool folderWins = gPreviewing && DirectoryExists(folder);
    if (!skinName_.empty() && !folderWins) {
        // The package test takes the directory as written (relative to the current folder).
        const std::string package = WithTrailingSlash(skinDirectory_) + skinName_ + kPackageExtension;
        if (FileExists(package))
            return ChosenSource{SkinSourceKind::PackageFile, package, -1};
    }
    if (!skinName_.empty() && (FileExists(folder + "/" + kOptionsFile) || (gPreviewing && previewOptions_ && DirectoryExists(folder))))
        return ChosenSource{SkinSourceKind::Folder, WithTrailingSlash(folder), -1};
    if (internalSkins_.empty())
        return std::nullopt;
    // A name that matches no stored skin falls back to the first one, and skinName_ is changed to
    // that skin's name.
    int index = 0;
    for (int i = 0; i < int(internalSkins_.size()); ++i)
        if (internalSkins_[i].Name == skinName_) {
            index = i;
            break;
        }
    skinName_ = internalSkins_[index].Name;
    return ChosenSource{SkinSourceKind::Internal, {}, index};
}

// srStdDialogs is lifted while the warning is shown and put back only if it was set before.
void TsSkinManager::CheckVersion(const TsSkinData& data) {
    if (data.Version > kNewestSupportedVersion) {
        const bool hadDialogs = SkinningRules.Has(TvlSkinningRule::srStdDialogs);
        SkinningRules.Exclude(TvlSkinningRule::srStdDialogs);
        SkinHost().ShowMessage(framework::MessageKind::Warning,
                                     "This version of the skin have not complete support by used Velcora package "
                                     "release.\nComponents must be updated up to latest version for using this skin.");
        if (hadDialogs)
            SkinningRules.Include(TvlSkinningRule::srStdDialogs);
    } else if (data.Version < kOldestCurrentVersion && HasSwitch("/vltest")) {
        SkinHost().ShowMessage(framework::MessageKind::Information,
                                     "You are using an old version of the \"" + skinName_ +
                                         "\" skin. Please, update a skins to latest or link with the Velcora support "
                                         "for upgrading of existing skin.\n\nThis notification occurs in design-time "
                                         "only for your information and will not occur in real-time.");
    }
}

void TsSkinManager::LoadFrom(const ChosenSource& source) {
    FlagGuard loading(gLoading, true);
    if (diagnostics_ != nullptr)
        diagnostics_->LoadStarted();
    std::unique_ptr<TvlSkinConvertor> package;
    TsSkinIni ini;
    std::string folder;
    switch (source.Kind) {
    case SkinSourceKind::PackageFile:
        LoadPackageFile(source.Path, package);
        if (!package)
            throw EPackageError("Skin package \"" + source.Path + "\" cannot be read");
        break;
    case SkinSourceKind::Internal: {
        const ByteArray& data = internalSkins_[source.InternalIndex].Data;
        // Returning here leaves the previous model, its source and modelLoaded_ untouched.
        if (data.empty())
            return; // nothing to load
        package = ReadPackageBytes(data, internalSkins_[source.InternalIndex].Name);
        break;
    }
    case SkinSourceKind::Folder:
        folder = source.Path;
        break;
    case SkinSourceKind::None:
        return;
    }
    // Options come from the package's options stream (a package without one gives an empty text),
    // else from the preview lines, else from Options.dat found regardless of case and read up to
    // kOptionsTextLimit bytes.
    if (package) {
        if (package->OptionsStream)
            ini = TsSkinIni::Parse(std::string_view(reinterpret_cast<const char*>(package->OptionsStream->data()),
                                                    package->OptionsStream->size()),
                                   diagnostics_);
    } else if (previewOptions_) {
        ini = TsSkinIni::FromLines(*previewOptions_, diagnostics_);
    } else {
        const std::string options = FindFileIgnoringCase(folder, kOptionsFile);
        ByteArray bytes;
        if (options.empty() || !ReadSkinFile(folder + options, bytes, kOptionsTextLimit))
            throw EPackageError("Cannot read \"" + folder + kOptionsFile + "\"");
        ini = TsSkinIni::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               diagnostics_);
    }

    if (diagnostics_ != nullptr)
        diagnostics_->OptionsRead(ini);

    // Everything is built in a fresh model; the loaded skin changes only when all of it succeeded.
    TsSkinModel fresh;
    fresh.SkinData.SkinFolder = folder;
    // The version is read first, so CheckVersion's message appears before any picture is loaded.
    fresh.SkinData.Version = ReadSkinVersion(ini);
    CheckVersion(fresh.SkinData);
    // An empty common text is passed as nullptr rather than as an empty set of sections.
    const TsSkinIni common = TsSkinIni::FromLines(commonSections_);
    TsLoadContext context{ini, TsSkinImageSource{package.get(), folder},
                          common.Sections().empty() ? nullptr : &common, nullptr, diagnostics_};
    LoadMasterAndMasks(fresh, context);
    LoadPatterns(fresh, context);
    LoadSections(fresh, context);
    // Set again after the loaders, so the model holds this folder whatever they wrote there.
    fresh.SkinData.SkinFolder = folder;
    ApplyAdjustments(fresh);

    // The skin data stays the same record across a reload: only a change of name (which marks it
    // inactive before it loads) and the announcement change its active mark. A reload after a
    // hue, saturation or extended-border change is not announced, so it must keep the mark.
    fresh.SkinData.Active = modelLoaded_ && model_.SkinData.Active;
    model_ = std::move(fresh);
    modelLoaded_ = true;
    // Stored skins count as packed, like package files.
    isPacked_ = source.Kind != SkinSourceKind::Folder;
    sourceKind_ = source.Kind;
    sourcePath_ = source.Path;
    sourceInternalIndex_ = source.InternalIndex;
    // The indexes are rebuilt against the new model before OnSkinLoading fires.
    UpdateCommonIndexes();
    Fire(OnSkinLoading);
}

// Unlike ApplyNewName, a failure here is only shown: loadFailure_, the name and active_ stay as
// they were.
void TsSkinManager::ReloadSkin() {
    std::optional<ChosenSource> source;
    try {
        source = ChooseSource();
        if (source)
            LoadFrom(*source);
    } catch (const std::exception& failure) {
        SkinHost().ShowMessage(framework::MessageKind::Error,
                               NamingTheSource(ExceptionText(failure), source ? SourceName(*source) : std::string()));
    }
}

// Returns an empty string on success, otherwise the reason, so a stored skin is never reloaded
// this way.
std::string TsSkinManager::ReloadFromSource() {
    if (!modelLoaded_ || (sourceKind_ != SkinSourceKind::Folder && sourceKind_ != SkinSourceKind::PackageFile))
        return "no skin of a folder or a package file is loaded";
    return LoadSkinFiles(sourceKind_, sourcePath_);
}

// ChooseSource is bypassed; after success "/home/u/Skins/Dark/" gives directory "/home/u/Skins"
// and name "Dark", and "/home/u/Skins/Dark.vlz" gives name "Dark". On failure the message is
// returned and the name and directory are kept.
std::string TsSkinManager::LoadSkinFiles(SkinSourceKind kind, const std::string& path) {
    if (!active_)
        return "skinning is off";
    if (kind != SkinSourceKind::Folder && kind != SkinSourceKind::PackageFile)
        return "only a skin folder or a package file can be loaded from its files";
    const std::string source = kind == SkinSourceKind::Folder ? WithTrailingSlash(path) : path;
    {
        FlagGuard loading(gLoading, true);
        try {
            LoadFrom(ChosenSource{kind, source, -1});
        } catch (const std::exception& failure) {
            return ExceptionText(failure);
        }
    }
    // The skin's name and directory now name these files, as if they had been chosen.
    const std::filesystem::path files(kind == SkinSourceKind::Folder ? source.substr(0, source.size() - 1) : source);
    skinDirectory_ = files.parent_path().string();
    skinName_ = kind == SkinSourceKind::Folder ? files.filename().string() : files.stem().string();
    // Fades and halos hold pictures of the skin that was: they end before the new one is told.
    SendToAllWindows(SKC_STOP_FADING);
    AnnounceSkinLoaded(false);
    return {};
}

// ---------------------------------------------------------------- announcements

void TsSkinManager::AnnounceSkinLoaded(bool animated) {
    // While streaming nothing is sent; EndLoading announces later.
    if (streaming_ || !modelLoaded_)
        return;
    // Receivers of SKC_SKIN_LOADED see the skin as not yet active, with gAnnouncing set; it
    // becomes active only after every window has been told.
    model_.SkinData.Active = false;
    {
        FlagGuard announcing(gAnnouncing, true);
        UpdateCommonIndexes();
        SendToAllWindows(SKC_SKIN_LOADED);
    }
    model_.SkinData.Active = true;
    // The skin-change animation needs the capture taken before the load; it runs only for
    // visible skinned forms with extended borders, and ends with a refresh.
    if (animated && AnimEffects.SkinChanging.Active && ExtendedBordersInEffect())
        RefreshAll(false);
}

// Windows are told before the pictures and sections are freed, so they still find the model while
// they drop the skin.
void TsSkinManager::RemoveSkin() {
    model_.SkinData.Active = false;
    SendToAllWindows(SKC_SKIN_REMOVED);
    model_.ma.clear();
    model_.MasterBitmap = Bitmap32{};
    model_.pa.clear();
    model_.gd.clear();
    modelLoaded_ = false;
    sourceKind_ = SkinSourceKind::None;
    sourcePath_.clear();
    sourceInternalIndex_ = -1;
}

void TsSkinManager::RefreshAll(bool animated) {
    // Fades are stopped before the refresh, except during streaming.
    if (!streaming_)
        SendToAllWindows(SKC_STOP_FADING);
    SendToAllWindows(SKC_SKIN_REFRESH);
}

// A form counts as skinned only when SKC_IS_SKINNED answers exactly 1; any other answer puts it
// with the unskinned forms.
void TsSkinManager::SendToAllWindows(int command) {
    const std::vector<QObject*> forms = SkinHost().TopLevelWindows();
    std::vector<QObject*> unskinned;
    std::vector<QObject*> skinned;
    for (QObject* form : forms) {
        if (framework::SendSkinCommand(form, SKC_IS_SKINNED) == 1)
            skinned.push_back(form);
        else
            unskinned.push_back(form);
    }
    // First the forms without a provider, from the last to the first; then the forms with one.
    for (auto it = unskinned.rbegin(); it != unskinned.rend(); ++it)
        SendToForm(*it, command);
    // A provider list from the host replaces the skinned forms found here; without one they are
    // told in the order the host listed them.
    const std::vector<QObject*> providerForms = SkinHost().ProviderForms().value_or(skinned);
    for (QObject* form : providerForms)
        SendToForm(form, command);
}

void TsSkinManager::SendToForm(QObject* form, int command) {
    if (form == nullptr)
        return;
    // The manager's address goes with each command, so a receiver can tell which manager sent it.
    framework::SendSkinCommand(form, command, 0, reinterpret_cast<std::intptr_t>(this));
    SendToChildren(form, command);
}

void TsSkinManager::SendToChildren(QObject* parent, int command) {
    const auto lParam = reinterpret_cast<std::intptr_t>(this);
    // A copy: receivers may create or delete children while they handle the command.
    const QObjectList children = parent->children();
    // QPointer turns a child deleted by an earlier receiver into null, so it is skipped instead of
    // used.
    for (const QPointer<QObject> child : children) {
        if (child.isNull() || child == this)
            continue;
        // A windowless control (marked by the framework) is called directly and has no children
        // of its own; a windowed one that is skinned passes the command on to its children.
        if (framework::IsMarkedWindowless(child)) {
            framework::SendSkinCommand(child, command, 0, lParam);
        } else if (framework::SendSkinCommand(child, SKC_IS_SKINNED) == 1) {
            framework::SendSkinCommand(child, command, 0, lParam);
            // Handling the command may have deleted the child, so it is checked again before its
            // own children are visited.
            if (!child.isNull())
                SendToChildren(child, command);
        } else {
            // An unskinned windowed child is not sent the command, but its children still are.
            SendToChildren(child, command);
        }
    }
}

} // namespace skin
