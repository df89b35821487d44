// The user of the run's benchmark in the real preview window: while alive, when the preview
// starts waiting after the last page (its Save button becomes enabled), they look at the page
// store at the next turn of the event loop and close the window, which stops the run. Only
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
    explicit UserAtTheWait(Look look = {});
    ~UserAtTheWait() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closePreview();

    Look look_;
};

}  // namespace bench
