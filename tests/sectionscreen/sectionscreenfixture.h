#pragma once

#include "sectionscreen/sectionscreen.h"
#include "support/testdir.h"
#include "tournamentdata/tournamentdatabase.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

// The name of element i of a control array: "List1_3".
inline QString el(const char* name, int i)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(i);
}

// A started program with a fresh tournament database and the opener the section screen expects.
// Modal windows are noted by name and handed to `onModal`; the screen is closed at the end.
struct SectionScreenProgram {
    TestProgram p;
    QWidget opener;
    QStringList modals;
    std::function<void(QDialog&)> onModal;

    explicit SectionScreenProgram(const QString& databaseName = QStringLiteral("T062026.MDB"))
    {
        p.startUp();
        opener.setObjectName(QStringLiteral("Schedule"));
        p.state().tournament.databasePath = p.path(databaseName);
        tournamentdatabase::create(p.state().tournament.databasePath);
        p.state().sectionScreen.runModal = [this](QDialog& d) {
            modals << d.objectName();
            if (onModal)
                onModal(d);
            return d.result();
        };
    }
    ~SectionScreenProgram()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("SecDefs"))
                w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SectionScreenProgram(const SectionScreenProgram&) = delete;
    SectionScreenProgram& operator=(const SectionScreenProgram&) = delete;

    Database db() { return tournamentdatabase::open(p.state().tournament.databasePath); }
    SecDefs* open()
    {
        p.prompter().clear();
        return SecDefs::open(p.ctx, &opener);
    }
};
