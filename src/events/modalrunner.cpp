#include "events/modalrunner.h"

#include <QDialog>

namespace modal {
namespace {

Runner& runner()
{
    static Runner instance;
    return instance;
}

} // namespace

int run(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

void setRunner(Runner r)
{
    runner() = std::move(r);
}

} // namespace modal
