// A user scripted for the tests of the library's windows: steps in order, each waiting until
// the user would see something (the preview waiting with Save enabled, the progress window at
// page 3) and then acting on the real controls (a click, a key, a choice in a list). The steps
// are tried once at every turn of the event loop, which the report run gives after every
// record and page, between the pages it outputs and in its final wait, so a step acts at the
// first turn after what it waits for.
#pragma once

#include <QEvent>
#include <QObject>

#include <deque>
#include <functional>

namespace talvex::forms {
class Form;
}

namespace folhara::test {

class ScriptedUser : public QObject {
public:
    ScriptedUser();
    ~ScriptedUser() override;

    // Waits until `seen` holds, then does `act`; steps run one after the other.
    ScriptedUser& then(std::function<bool()> seen, std::function<void()> act);
    // Something tried at every turn for as long as the user lives, after the steps.
    ScriptedUser& everyTurn(std::function<void()> turn);
    // Steps not taken yet.
    int pending() const { return int(steps_.size()); }

protected:
    void customEvent(QEvent* event) override;

private:
    struct Step {
        std::function<bool()> seen;
        std::function<void()> act;
    };
    void postTurn();

    std::deque<Step> steps_;
    std::function<void()> everyTurn_;
    bool acting_ = false;
};

// What the user sees of the library's windows, and what they do with the mouse.
bool previewLoaded();
bool previewWaiting();  // loaded, and the run waits for the user (Save is enabled)
bool printProgressLoaded();
talvex::forms::Form& previewForm();
talvex::forms::Form& printProgressForm();
void click(talvex::forms::Form& form, const char16_t* control, int index = -1);

}  // namespace folhara::test
