#include "members/importplayers.h"

#include "members/playerimport.h"
#include "platform/prompter.h"
#include "shell/maindatabase.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString askForFile(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Players"), QString(),
                                        QStringLiteral("CSV files (*.csv *.CSV);;All files (*)"));
}

bool askToConfirm(QWidget* parent, const QStringList& lines)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Import Players"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Import these players?"), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Plan"));
    list->addItems(lines);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(480, 360);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

ImportPlayers::ImportPlayers() : chooseFile(askForFile), confirm(askToConfirm)
{
}

bool ImportPlayers::run(QWidget* parent, const QString& mainDatabasePath, Prompter& prompter)
{
    const QString path = chooseFile(parent);
    if (path.isEmpty())
        return false;
    const QString title = QStringLiteral("Import Players");
    try {
        Database db = maindatabase::open(mainDatabasePath);
        const playerimport::Plan plan = playerimport::planFile(db, path);
        if (!plan.error.isEmpty()) {
            prompter.tell(plan.error, title, Prompter::Icon::Stop);
            return false;
        }
        if (plan.additions.isEmpty() && plan.updates.isEmpty()) {
            QStringList lines = playerimport::summary(plan);
            lines.prepend(QStringLiteral("The file holds no player to import."));
            prompter.tell(lines.join(QLatin1Char('\n')), title, Prompter::Icon::Warning);
            return false;
        }
        if (!confirm(parent, playerimport::summary(plan)))
            return false;
        playerimport::apply(db, plan);
        return true;
    } catch (const DatabaseError& e) {
        prompter.tell(e.message(), title, Prompter::Icon::Stop);
        return false;
    }
}
