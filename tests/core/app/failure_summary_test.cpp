// The failures of one operation held and shown once, as one list, after it.
#include "core/ui/failure_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/support/recording_ui.h"

using namespace ravelo;

namespace {

// Notes every call in order: "M text", "Q text", "F title: n lines".
struct OrderUi : RecordingUserInterface {
    std::vector<std::string> said;
    void showMessage(const std::string& t) override { said.push_back("M " + t); }
    Answer ask(const std::string& t, Buttons b, Icon i) override {
        said.push_back("Q " + t);
        return RecordingUserInterface::ask(t, b, i);
    }
    void showFailures(const std::string& title, const std::vector<std::string>& lines) override {
        said.push_back("F " + title + ": " + std::to_string(lines.size()) + " lines");
        RecordingUserInterface::showFailures(title, lines);
    }
};

}  // namespace

TEST(FailureSummary, ShowsTheFailuresOfAllStepsOnceAfterWhatWasSaid) {
    const struct {
        std::vector<std::string> stepTitles;  // the steps that reported failures, in order
        const char* shownTitle;               // nullptr: nothing shown
    } cases[] = {
        {{"材料ﾌｧｲﾙ", "自動設定"}, "新規作成"},  // steps of their own: the operation's title
        {{"自動設定", "自動設定"}, "自動設定"},  // one step's title: kept
        {{}, nullptr},                           // nothing failed: no list
    };
    for (const auto& c : cases) {
        OrderUi screen;
        FailureSummary summary(screen);
        int line = 0;
        for (const std::string& t : c.stepTitles) {
            summary.showFailures(t,
                                 {"材料ﾌｧｲﾙ Code=" + std::to_string(++line) + " が見つかりません"});
            summary.showFailures(t, {});  // an empty list adds nothing
        }
        EXPECT_EQ(summary.ask("よろしいですか？", Buttons::YesNo, Icon::Question), Answer::Yes);
        summary.showMessage("初期化しました｡");
        summary.show("新規作成");
        summary.show("新規作成");  // shown once
        std::vector<std::string> expected = {"Q よろしいですか？", "M 初期化しました｡"};
        if (c.shownTitle)
            expected.push_back(std::string("F ") + c.shownTitle + ": " + std::to_string(line) +
                               " lines");
        EXPECT_EQ(screen.said, expected);
        if (c.shownTitle) {
            EXPECT_EQ(screen.failureLists.at(0).back(), "材料ﾌｧｲﾙ Code=2 が見つかりません");
        }
    }
}
