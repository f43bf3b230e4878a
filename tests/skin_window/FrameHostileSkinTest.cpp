// The frame of shown forms in a skin folder whose numbers are extreme (a copy of the internal
// skin's folder with one value, or all of them, at the ends of their types): with and without a
// compositor, the window and its FrameBitmap stay within the window side limit, the window region
// and the input region lie within the window, and the frame paints, the Close button's hot look
// with its glow margin included.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FrameTestSupport.h"
#include "framework/widgets/InputShape.h"
#include "resources/MainSkinManager.h"
#include "skin/pixels/SkinLimits.h"
#include "tests/support/Pointer.h"
#include "tests/support/SkinOptionsEdit.h"

namespace skin::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWindowSide = int(kWindowSideLimit.Value);

using testing_support::WithValue;

// A copy of the internal skin's folder with its own options text, loaded as the window loads a
// skin folder, by a manager that is the default one while this lives.
class ScopedSkinFolder {
public:
    explicit ScopedSkinFolder(const std::string& options)
        : root_(fs::temp_directory_path() / ("tovrin-frame-hostile-" + std::to_string(QCoreApplication::applicationPid()))),
          previous_(TsSkinManager::DefaultManager()) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "Hostile");
        fs::copy(fs::path(TOVRIN_PEWTER_SKIN_DIR), root_ / "Hostile", fs::copy_options::recursive);
        std::ofstream(root_ / "Hostile" / "Options.dat", std::ios::binary | std::ios::trunc) << options;
        manager_ = std::make_unique<TsSkinManager>();
        manager_->BeginLoading();
        manager_->SetSkinDirectory(root_.string());
        ApplyMainSkinManagerProperties(*manager_);
        manager_->SetSkinName("Hostile");
        manager_->EndLoading();
        manager_->SetIsDefault(true);
    }
    ~ScopedSkinFolder() {
        if (previous_ != nullptr)
            previous_->SetIsDefault(true);
        manager_.reset();
        fs::remove_all(root_);
    }
    ScopedSkinFolder(const ScopedSkinFolder&) = delete;
    ScopedSkinFolder& operator=(const ScopedSkinFolder&) = delete;
    TsSkinManager& Manager() { return *manager_; }

private:
    fs::path root_;
    TsSkinManager* previous_;
    std::unique_ptr<TsSkinManager> manager_;
};

std::string InternalOptions() {
    std::ifstream in(fs::path(TOVRIN_PEWTER_SKIN_DIR) / "Options.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ExpectTheFrameWithinTheLimits(framework::TForm& form, const std::string& what) {
    TsSkinProvider& provider = ProviderOf(form);
    ASSERT_TRUE(provider.FrameTaken()) << what;
    EXPECT_TRUE(provider.RenderFrame()) << what;
    const Bitmap32* frame = provider.FrameBitmap();
    ASSERT_NE(frame, nullptr) << what;
    EXPECT_TRUE(frame->Width() > 0 && frame->Width() <= kWindowSide) << what << ": " << frame->Width();
    EXPECT_TRUE(frame->Height() > 0 && frame->Height() <= kWindowSide) << what << ": " << frame->Height();
    EXPECT_LE(form.width(), kWindowSide) << what;
    EXPECT_LE(form.height(), kWindowSide) << what;
    EXPECT_EQ(form.size(), QSize(frame->Width(), frame->Height())) << what << ": frame and window are one";
    const QRect window = form.rect();
    EXPECT_TRUE(window.contains(provider.WindowRegion().boundingRect()) || provider.WindowRegion().isEmpty()) << what;
    EXPECT_TRUE(window.contains(framework::InputRegion(&form).boundingRect()) ||
                framework::InputRegion(&form).isEmpty())
        << what;
    EXPECT_TRUE(window.contains(form.client()->geometry())) << what;
    // It paints, and so does Close's hot look (its glow picture placed by its margin).
    const QImage shown = Grab(form);
    EXPECT_EQ(shown.size(), form.size()) << what;
    if (const TsCaptionButton* close = provider.CaptionButton(HTCLOSE); close && close->Shown()) {
        const QPoint at((close->Rect.Left + close->Rect.Right) / 2, (close->Rect.Top + close->Rect.Bottom) / 2);
        testing_support::MoveTo(form, at);
        Grab(form);
        testing_support::MoveTo(form, QPoint(form.width() / 2, form.height() / 2));
    }
}

TEST(FrameOfAHostileSkin, TheWindowAndItsFrameStayWithinTheLimits) {
    struct Row {
        const char* Section;
        const char* Key;
        const char* Value;
    };
    const Row rows[] = {
        {"GLOBALINFO", "BORDERWIDTH", "32767"},    {"GLOBALINFO", "BORDERWIDTH", "-32768"},
        {"GLOBALINFO", "FORMOFFSET", "32767"},     {"GLOBALINFO", "FORMOFFSET", "-32768"},
        {"GLOBALINFO", "TITLEHEIGHT", "32767"},    {"GLOBALINFO", "TITLEHEIGHT", "-32768"},
        {"FORM", "STATES", "-2147483648"},         {"FORMTITLE", "STATES", "-2147483648"},
        {"EDIT", "GLOWMARGIN", "1073741824"},      {"GLOBALINFO", "BICONCLOSEGLOWMARGIN", "1073741824"},
    };
    const std::string internal = InternalOptions();
    ASSERT_FALSE(internal.empty());
    // Each value alone, then all of them at their largest at once.
    std::vector<std::pair<std::string, std::string>> skins;
    std::string all = internal;
    for (const Row& row : rows) {
        skins.emplace_back(std::string(row.Section) + "." + row.Key + "=" + row.Value,
                           WithValue(internal, row.Section, row.Key, row.Value));
        if (row.Value[0] != '-' || std::string(row.Key) == "STATES")
            all = WithValue(all, row.Section, row.Key, row.Value);
    }
    skins.emplace_back("all at once", all);
    for (const auto& [what, options] : skins) {
        ScopedSkinFolder skin(options);
        ASSERT_EQ(skin.Manager().SkinName(), "Hostile") << what;
        for (const bool composites : {true, false}) {
            ScopedCompositor compositor(composites);
            const std::string where = what + (composites ? ", extended border" : ", own frame");
            for (const framework::TFormBorderStyle style : {framework::bsSingle, framework::bsSizeable, framework::bsDialog}) {
                const auto form = ShowMainLikeForm(framework::biSystemMenu, style);
                ExpectTheFrameWithinTheLimits(*form, where + ", style " + std::to_string(int(style)));
            }
        }
    }
}

} // namespace
} // namespace skin::testing
