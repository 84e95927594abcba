/*
 * Hands the dialog to a test-installed runner when one is set, otherwise to QDialog::exec, and
 * returns its result code.
 */
#include "events/modalrunner.h"

#include "shell/appcontext.h"

#include <QDialog>

namespace modal {

int run(AppContext& ctx, QDialog& dialog)
{
    if (ctx.state.event.runModal)
        return ctx.state.event.runModal(dialog);
    return dialog.exec();
}

} // namespace modal
