// The shared pieces of the frame tests.
#include "FrameTestSupport.h"

#include <QCoreApplication>

#include "resources/MainSkinManager.h"
#include "resources/ProgramIcon.h"
#include "resources/TovrinResources.h"
#include "skin/data/sSkinHost.h"
#include "skin/window/vlDials.h"

namespace skin::testing {

// Created on the first call from the running application and then kept for the whole run; the
// pointer is never freed here, so a QCoreApplication instance must exist before the first call.
TsSkinManager& MainManager() {
    static TsSkinManager* manager = CreateMainSkinManager(*QCoreApplication::instance());
    return *manager;
}

// Style, icons and size are set before show, and the Settle after show lets the window hook attach
// its provider before a caller asks ProviderOf for it.
std::unique_ptr<framework::TForm> ShowMainLikeForm(framework::TBorderIcons icons, framework::TFormBorderStyle style) {
    auto form = std::make_unique<framework::TForm>();
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    form->SetClientSize(kClientWidth, kClientHeight);
    form->SetCaption(QString::fromLatin1(kCaption));
    form->setWindowIcon(ProgramIcon());
    form->move(100, 100);
    form->show();
    Settle();
    return form;
}

TsSkinProvider& ProviderOf(framework::TForm& form) {
    TsSkinProvider* provider = skin::ProviderOf(&form);
    // Throws instead of returning null, so a test that expects a skinned form fails at once when
    // the hook attached nothing.
    if (provider == nullptr)
        throw std::runtime_error("the form has no skin provider");
    return *provider;
}

std::string WithGlobal(std::string options, const std::string& key, const std::string& value) {
    const std::string prefix = key + "=";
    // The key matches only right after a newline, so a line such as "XKEY=" is not taken for
    // "KEY=", and a key on the very first line is not found.
    const std::size_t at = options.find("\n" + prefix);
    if (at != std::string::npos) {
        const std::size_t start = at + 1;
        const std::size_t end = options.find('\n', start);
        const std::string line = value.empty() ? std::string() : prefix + value;
        // With an empty value the line's text is cleared but its newline stays. Example: in
        // "[GLOBALINFO]\nA=1\nB=2", key A with value 5 gives at 12, start 13 and end 16, and the
        // three characters "A=1" become "A=5".
        options.replace(start, (end == std::string::npos ? options.size() : end) - start, line);
        return options;
    }
    const std::string section = "[GLOBALINFO]";
    const std::size_t global = options.find(section);
    // With no matching line and an empty value nothing is added; otherwise the new line goes
    // straight after the section header.
    if (global != std::string::npos && !value.empty())
        options.insert(global + section.size(), "\n" + prefix + value);
    return options;
}

// previous_ is read before this manager is created and made default, so the destructor can hand
// the role back.
ScopedSkin::ScopedSkin(const std::function<std::string(std::string)>& edit, std::vector<PackageEntry> pictures)
    : previous_(TsSkinManager::DefaultManager()) {
    const std::unique_ptr<TvlSkinConvertor> package = ReadPackageBytes(InternalSkinPackage(), "internal");
    std::vector<PackageEntry> entries;
    const std::string options(package->OptionsStream->begin(), package->OptionsStream->end());
    const std::string edited = edit(options);
    entries.push_back({package->OptionsName, ByteArray(edited.begin(), edited.end())});
    for (const TvlImageItem& image : package->Images) {
        bool replaced = false;
        // A picture whose name matches a package image replaces it; unmatched images are kept, and
        // every passed picture is appended afterwards.
        for (const PackageEntry& picture : pictures)
            replaced = replaced || picture.Name == image.Name;
        if (!replaced)
            entries.push_back({image.Name, image.Data});
    }
    for (PackageEntry& picture : pictures)
        entries.push_back(std::move(picture));
    SortPackageEntries(entries);
    TsStoredSkin stored;
    stored.Name = "Pewter (variant)";
    stored.Data = WritePackage(entries);
    manager_ = std::make_unique<TsSkinManager>();
    // The skin is registered and chosen between BeginLoading and EndLoading, and only then made
    // default, so this manager becomes default with the edited skin already loaded.
    manager_->BeginLoading();
    manager_->SetExtendedBorders(true);
    manager_->InternalSkins().push_back(std::move(stored));
    manager_->SetSkinName("Pewter (variant)");
    manager_->EndLoading();
    manager_->SetIsDefault(true);
}

ScopedSkin::~ScopedSkin() {
    // The earlier default is restored before this manager is destroyed.
    if (previous_ != nullptr)
        previous_->SetIsDefault(true);
    manager_.reset();
}

namespace {

class CompositorHost : public TsSkinHost {
public:
    explicit CompositorHost(bool composites) : composites_(composites) {}
    bool LayeredWindowsAvailable() const override { return composites_; }

private:
    bool composites_;
};

} // namespace

// The host is installed before the change is announced, and Settle lets every skinned form redraw
// for the new state.
ScopedCompositor::ScopedCompositor(bool composites) {
    InstallSkinHost(std::make_unique<CompositorHost>(composites));
    CompositionChanged();
    Settle();
}

ScopedCompositor::~ScopedCompositor() {
    // Installing nullptr drops the test host; the forms are told again so they return to the real
    // desktop's state.
    InstallSkinHost(nullptr);
    CompositionChanged();
    Settle();
}

QImage Grab(QWidget& window) {
    // Settling first lets pending paints finish, so the grab shows the window as it is now drawn.
    Settle();
    return window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace skin::testing
