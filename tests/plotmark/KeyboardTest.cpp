/*
 * Runs one parameterised test per Press row to check that Return or keypad Enter on a focused
 * control triggers that control's action and nothing more. Each row names the window, the
 * control's object name, the key, and a lambda that inspects the fixture's scripted dialogs and
 * message boxes after the press. Rows for the field view open it first with viewField().
 */
#include "Plotmark.h"

#include "support/Keys.h"

#include <functional>

using testsupport::child;

namespace {

// Declared ahead because the expect lambda in Press takes a PlotmarkKeys before the class is
// defined.
class PlotmarkKeys;

struct Press
{
    const char* name;
    bool inFieldView; // else in the editor
    const char* control;
    testsupport::Key key;
    std::function<void(const PlotmarkKeys&)> expect;
};

// Named in gtest's messages by the row's name rather than its bytes.
void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.name;
}

// Gives the table's free lambdas const access to the fixture's protected form and scripts.
class PlotmarkKeys : public plotmarktest::Plotmark, public ::testing::WithParamInterface<Press>
{
public:
    const plotmark::Form1& editor() const { return form; }
    const platform::MessageBox::Script& shownBoxes() const { return boxes; }
    const platform::OpenFileDialog::Script& shownDialogs() const { return dialogs; }
};

const Press presses[] = {
    {"Open", false, "Command1", testsupport::returnKey,
     [](const PlotmarkKeys& t) {
         EXPECT_EQ(t.shownDialogs().shown().size(), 1);
         EXPECT_TRUE(t.shownBoxes().shown().isEmpty());
     }},
    {"Save", false, "Command2", testsupport::keypadEnter,
     [](const PlotmarkKeys& t) {
         // With no file open, Save shows this as its only message.
         EXPECT_EQ(t.shownBoxes().texts(), QStringList{"No field file is open. Open a field file first."});
     }},
    {"ViewYourField", false, "Command3", testsupport::returnKey,
     [](const PlotmarkKeys& t) {
         ASSERT_NE(t.editor().fieldView(), nullptr);
         EXPECT_TRUE(t.editor().fieldView()->isVisible());
         EXPECT_FALSE(child<QPushButton>(&t.editor(), "Command2")->isEnabled());
     }},
    {"Back", true, "Command1", testsupport::returnKey,
     [](const PlotmarkKeys& t) {
         EXPECT_FALSE(t.editor().fieldView()->isVisible());
         EXPECT_TRUE(child<QPushButton>(&t.editor(), "Command2")->isEnabled());
     }},
    // Return in a code box saves nothing and opens nothing.
    {"CodeBox", false, "Text1", testsupport::returnKey,
     [](const PlotmarkKeys& t) {
         EXPECT_TRUE(t.shownBoxes().shown().isEmpty());
         EXPECT_TRUE(t.shownDialogs().shown().isEmpty());
     }},
};

} // namespace

TEST_P(PlotmarkKeys, ReturnAndEnterPressTheFocusedButtonOnceAndNothingElse)
{
    const Press& press = GetParam();
    QWidget* window = &form;
    if (press.inFieldView) {
        viewField();
        // The view exists only after viewField(), so its control is looked up afterwards.
        window = form.fieldView();
    }
    QWidget* control = child<QWidget>(window, press.control);
    testsupport::pressKeyOn(control, press.key);
    press.expect(*this);
}

// Each instance is named by its row's name rather than by its index.
INSTANTIATE_TEST_SUITE_P(Windows, PlotmarkKeys, ::testing::ValuesIn(presses),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });
