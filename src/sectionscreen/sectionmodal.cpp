/*
 * Runs a section-screen dialog through the test's runner when one is set, otherwise exec().
 */
#include "sectionscreen/sectionmodal.h"

#include "shell/appcontext.h"

#include <QDialog>

int runSectionModal(AppContext& ctx, QDialog& dialog)
{
    const auto& runner = ctx.state.sectionScreen.runModal;
    return runner ? runner(dialog) : dialog.exec();
}
