/*
 * Runs the Import Players command from start to end. The file dialog picks a path, and
 * playerimport::planFile reads it into a Plan behind a progress dialog. The plan is then refused
 * with a message, or shown for confirmation through a list model that builds its lines on demand
 * and written with playerimport::apply behind a second progress dialog. The three dialogs are
 * reached through the chooseFile, confirm and progress members, so the Qt dialogs defined here are
 * only the defaults. Each Progress object lives inside its own braces, so its dialog is destroyed
 * before the next message or dialog appears.
 */
#include "members/importplayers.h"

#include "members/playerimport.h"
#include "platform/prompter.h"
#include "shell/maindatabase.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

namespace {

const QString kTitle = QStringLiteral("Import Players");

QString askForFile(QWidget* parent)
{
    // The filter names both cases of the extension so upper-case .CSV files also show where the
    // file system matches names by case.
    return QFileDialog::getOpenFileName(parent, kTitle, QString(),
                                        QStringLiteral("CSV files (*.csv *.CSV);;All files (*)"));
}

// The plan's lines made as the list shows them: a roster of a million rows needs no million
// texts.
class PlanLines : public QAbstractListModel {
public:
    // The model holds only a reference, so the plan must outlive it; in askToConfirm the dialog
    // and its list are destroyed before the function returns.
    PlanLines(const playerimport::Plan& plan, QObject* parent)
        : QAbstractListModel(parent), plan_(plan)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A list model counts rows in an int, so a plan with more summary lines than INT_MAX shows
        // only INT_MAX rows; a valid parent gets 0 rows because the list is flat.
        return parent.isValid() ? 0 : int(std::min<qsizetype>(summarySize(plan_), INT_MAX));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The text of a row is built only when the view asks for that row, so a large plan costs
        // one summaryLine call per row requested.
        return playerimport::summaryLine(plan_, index.row());
    }

private:
    const playerimport::Plan& plan_;
};

bool askToConfirm(QWidget* parent, const playerimport::Plan& plan)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Import these players?"), &dialog));
    auto* list = new QListView(&dialog);
    list->setObjectName(QStringLiteral("Plan"));
    // Uniform sizes let the view measure a single row rather than every row of a large plan.
    list->setUniformItemSizes(true);
    // The model is parented to the list view, so it is deleted along with the dialog's children.
    list->setModel(new PlanLines(plan, list));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(480, 360);
    return dialog.exec() == QDialog::Accepted;
}

// The progress in a modal dialog with Cancel; it shows itself when a stage takes a while.
class ProgressDialog : public playerimport::Progress {
public:
    // The QProgressDialog is a member, so it is deleted with this object. Its range stays fixed at
    // 0 to kSteps, and each stage's total is scaled into that range.
    explicit ProgressDialog(QWidget* parent) : dialog_(parent)
    {
        dialog_.setWindowTitle(kTitle);
        dialog_.setObjectName(QStringLiteral("ImportProgress"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        // With auto reset off, reaching the maximum does not reset the dialog, so it stays as it
        // is until the next begin.
        dialog_.setAutoReset(false);
        dialog_.setRange(0, kSteps);
    }
    void begin(const QString& label, qint64 total) override
    {
        // A total of zero or less becomes 1, so advance never divides by zero.
        total_ = std::max<qint64>(total, 1);
        dialog_.setLabelText(label);
        dialog_.setValue(0);
    }
    // For example, with a total of 5,000,000,000 and done at 2,500,000,000, the bar is set to
    // 2,500,000,000 * 1000 / 5,000,000,000 = 500; a done beyond the total is clamped to 1000.
    bool advance(qint64 done) override
    {
        // Through a fixed range: a file may hold more bytes than an int counts.
        dialog_.setValue(int(std::clamp<qint64>(done * kSteps / total_, 0, kSteps)));
        // Returning false asks the caller to stop. On a modal dialog, setValue processes pending
        // events, so a click on Cancel is seen here.
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog dialog_;
    qint64 total_ = 1;
};

} // namespace

// A test can assign its own functions to these three members after construction.
ImportPlayers::ImportPlayers()
    : chooseFile(askForFile), confirm(askToConfirm),
      progress([](QWidget* parent) { return std::make_unique<ProgressDialog>(parent); })
{
}

bool ImportPlayers::run(QWidget* parent, const QString& mainDatabasePath, Prompter& prompter)
{
    const QString path = chooseFile(parent);
    // An empty path means the operator cancelled the file dialog, and nothing is opened.
    if (path.isEmpty())
        return false;
    try {
        Database db = maindatabase::open(mainDatabasePath);
        playerimport::Plan plan;
        {
            // The reading dialog is scoped to this block, so it is gone before any message or the
            // confirmation appears.
            const std::unique_ptr<playerimport::Progress> reading = progress(parent);
            plan = playerimport::planFile(db, path, reading.get());
        }
        // A cancelled read ends quietly, with no message.
        if (plan.cancelled)
            return false;
        if (!plan.error.isEmpty()) {
            prompter.tell(plan.error, kTitle, Prompter::Icon::Stop);
            return false;
        }
        // With nothing to add or update, at most kShown summary lines are quoted. For example, 25
        // lines show the first 20 followed by "... and 5 more rows refused.".
        if (plan.additions.isEmpty() && plan.updates.isEmpty()) {
            // A message box of a million refusals would not fit any screen.
            constexpr qsizetype kShown = 20;
            const qsizetype count = playerimport::summarySize(plan);
            QStringList lines{QStringLiteral("The file holds no player to import.")};
            for (qsizetype i = 0; i < std::min(count, kShown); ++i)
                lines.append(playerimport::summaryLine(plan, i));
            if (count > kShown)
                lines.append(QStringLiteral("... and %1 more rows refused.").arg(count - kShown));
            prompter.tell(lines.join(QLatin1Char('\n')), kTitle, Prompter::Icon::Warning);
            return false;
        }
        if (!confirm(parent, plan))
            return false;
        {
            const std::unique_ptr<playerimport::Progress> writing = progress(parent);
            // apply returns false when the operator cancels the writing; it then returns before
            // its transaction commits, and no done message is shown.
            if (!playerimport::apply(db, plan, writing.get()))
                return false;
        }
        prompter.tell(playerimport::doneMessage(plan), kTitle, Prompter::Icon::Information);
        return true;
    } catch (const DatabaseError& e) {
        prompter.tell(e.message(), kTitle, Prompter::Icon::Stop);
        return false;
    }
}
