// The newest-number pattern on main pages, and the probe's effect on the range controls.
#include "tests/support/DemoSiteProcess.h"
#include "RecordingView.h"
#include "scanner/NewestNumberPattern.h"
#include "scanner/ScanRun.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <climits>
#include <filesystem>
#include <thread>

namespace scanner {
namespace {

TEST(NewestNumberPattern, Cases) {
    struct Case {
        const char* what;
        std::string page;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"two line feeds", "<ul><li>\n\n<a href=\"/4711\" title=\"a.rar\">", "4711"},
        {"no line feed after <li>", "<li><a href=\"/1\" title=\"x\">", std::nullopt},
        {"CR LF does not match; the next item does", "<li>\r\n<a href=\"/5\" title=\"\"><li>\n<a href=\"/6\" title=\"\">", "6"},
        {"CR LF only", "<li>\r\n<a href=\"/5\" title=\"\">", std::nullopt},
        {"leftmost match", "<li>\n<a href=\"/9\" title=\"\"><li>\n<a href=\"/10\" title=\"\">", "9"},
        {"lazy group stops at the first closing text", "<li>\n<a href=\"/12\" title=\"a\" title=\"b\">", "12"},
        {"the group spans line breaks (dot matches all)", "<li>\n<a href=\"/1\n2\" title=\"\">", "1\n2"},
        {"the group may hold anything", "<li>\n<a href=\"/main\" title=\"\">", "main"},
        {"case-sensitive", "<LI>\n<a href=\"/3\" title=\"\">", std::nullopt},
        {"high bytes are single characters", "<li>\n<a href=\"/\xC0\xFF\" title=\"\">", "\xC0\xFF"},
        {"empty text", "", std::nullopt},
    };
    NewestNumberPattern pattern;
    for (const Case& c : cases)
        EXPECT_EQ(pattern.Search(c.page), c.expected) << c.what;
}

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewestNumber.clear();
        MainPageText.clear();
    }
};

TEST_F(ProbeTest, SetsLimitsRangeEndAndRemainingCountFromTheDemoSite) {
    testing_support::DemoSiteProcess site({"--newest", "137"});
    testing::RecordingView view;
    ProbeNewestNumber(view, site.Host());
    EXPECT_EQ(NewestNumber, "137");
    EXPECT_EQ(view.rangeStartMax, 136);
    EXPECT_EQ(view.rangeEndMax, 137);
    EXPECT_EQ(view.rangeEnd, "137");
    EXPECT_EQ(view.panels[3], "137");
    EXPECT_EQ(view.rangeStart, "1"); // not brought within the new limit
    EXPECT_TRUE(view.log.empty());
    EXPECT_EQ(view.messagePumps, 1);
    EXPECT_FALSE(MainPageText.empty());
}

TEST_F(ProbeTest, UnreachableSiteLogsOneLineAndFailsTheConversion) {
    testing::RecordingView view;
    try {
        ProbeNewestNumber(view, "127.0.0.1:1");
        FAIL() << "no failure";
    } catch (const framework::EConvertError& failure) {
        EXPECT_STREQ(failure.what(), "'' is not a valid integer value");
    }
    ASSERT_EQ(view.log.size(), 1u);
    EXPECT_NE(view.log[0].find(" - "), std::string::npos);
    EXPECT_EQ(view.rangeEnd, "0"); // design values stay
    EXPECT_EQ(view.panels[3], "0");
    // Every later change of the range start fails the same way.
    EXPECT_THROW(view.SetRangeStartText("5"), framework::EConvertError);
}

TEST_F(ProbeTest, RemainingCountReadsPanelOneNotTheEdit) {
    NewestNumber = "100";
    testing::RecordingView view;
    view.panels[1] = "40";
    view.SetRangeStartText("90");
    EXPECT_EQ(view.panels[3], "60");
}

// A site at the ends of the number range, which the demo site does not reach: its main page
// links to newest, and every other page is an empty one.
class EdgeSite {
public:
    explicit EdgeSite(std::string newest) {
        server_.Get("/main", [newest](const httplib::Request&, httplib::Response& response) {
            response.set_content("<ul><li>\n<a href=\"/" + newest + "\" title=\"last.rar\">last.rar</a></li></ul>", "text/html");
        });
        server_.Get(R"(/(-?\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            asked_.push_back(request.path);
            response.set_content("<html></html>", "text/html");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EdgeSite() {
        server_.stop();
        thread_.join();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::vector<std::string>& Asked() const { return asked_; } // read after the run

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::vector<std::string> asked_;
};

// A newest number that is no file's (0 or below) fails the probe as a missing one does: the
// window keeps its design values and nothing offers or fetches such a number.
TEST_F(ProbeTest, ANewestNumberOfZeroOrBelowFailsTheProbe) {
    for (const char* newest : {"0", "-6", "-2147483648"}) {
        SCOPED_TRACE(newest);
        EdgeSite site(newest);
        testing::RecordingView view;
        NewestNumber.clear();
        try {
            ProbeNewestNumber(view, site.Host());
            ADD_FAILURE() << "the probe took it";
        } catch (const framework::EConvertError& failure) {
            EXPECT_EQ(std::string(failure.what()), "'" + std::string(newest) + "' is not a valid file number");
        }
        EXPECT_EQ(NewestNumber, "");
        EXPECT_EQ(view.rangeEnd, "0");
        EXPECT_EQ(view.rangeEndMax, 0);
        EXPECT_EQ(view.panels[3], "0");
    }
}

// A site whose newest number is the largest there is: the probe takes it and a run to it ends
// there, with its log saved and the completion message (the walk never steps past it).
TEST_F(ProbeTest, ARunEndsAtTheLargestNumber) {
    EdgeSite site(std::to_string(INT_MAX));
    testing::RecordingView view;
    ProbeNewestNumber(view, site.Host());
    EXPECT_EQ(view.rangeStartMax, INT_MAX - 1);
    EXPECT_EQ(view.rangeEndMax, INT_MAX);
    ScanSettings settings;
    settings.host = site.Host();
    settings.logPath = std::filesystem::temp_directory_path() / ("tovrin-edge-" + std::to_string(getpid()) + ".txt");
    settings.pause = std::chrono::milliseconds::zero(); // the next page is asked for ahead too
    view.rangeStart = std::to_string(INT_MAX - 2);
    EXPECT_FALSE(ScanRange(view, settings));
    EXPECT_EQ(site.Asked(), (std::vector<std::string>{"/2147483645", "/2147483646", "/2147483647"}));
    EXPECT_EQ(view.log.size(), 3u);
    EXPECT_EQ(view.rangeStart, std::to_string(INT_MAX));
    EXPECT_EQ(view.panels[3], "0");
    EXPECT_EQ(view.completions.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(settings.logPath));
    std::filesystem::remove(settings.logPath);
}

} // namespace
} // namespace scanner
