// The user of the run's benchmarks in the real preview window: while alive, when the preview
// starts waiting after the last page (its Save button becomes enabled), they look at the page
// store at the next turn of the event loop and close the window, which stops the run, or
// press Print, after which the run prints its pages and ends. Only
// the enabling of buttons is watched, so the run's own turns of the event loop carry nothing
// extra while the pages are built.
#pragma once

#include <QObject>

#include <functional>

namespace folhara {
class FlxFile;
}

namespace bench {

class UserAtTheWait : public QObject {
public:
    using Look = std::function<void(folhara::FlxFile& store)>;
    enum class Answer { Close, Print };
    explicit UserAtTheWait(Look look = {}, Answer answer = Answer::Close);
    ~UserAtTheWait() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer();

    Look look_;
    Answer answer_;
};

}  // namespace bench
