/*
 * Maps the settings store to ProgramState: the first-run defaults, the reading at start-up, and
 * the saving of the club defaults. Flags are stored as text and read into bools through flagValue.
 * The club fields are read and written through one table of member pointers, so load and
 * saveClubDefaults cover the same fifteen names in the same order. EventKinds is added last on a
 * first start, and its value is what isFirstStart looks for.
 */
#include "shell/settings.h"

#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "shell/programstate.h"

#include <QDir>
#include <array>
#include <utility>

namespace settings {
namespace {

using Default = std::pair<const char*, const char*>;

// The name and text of each setting a first start writes, in the order they are written; window
// entries hold two numbers each as text and are stored as given.
constexpr std::array<Default, 32> kFirstRunDefaults = {{
    {"HideParent", "-1"},
    {"ConfirmDelete", "-1"},
    {"AllowReSize", "-1"},
    {"FeeFlag", "-1"},
    {"TRBuddyPair", "-1"},
    {"TREventName", ""},
    {"TREventFile", ""},
    {"Print Pairing Logic", "0"},
    {"PairTechnique", "Rating"},
    {"Label Description", "Avery - 5161"},
    {"UpdateBackColor", "8421631"},
    {"AddBackColor", "16777088"},
    {"TRMaxHandicap", "11"},
    {"Rodeo", "6570, 7470"},
    {"TeamRopingPair", "6840, 7590"},
    {"TeamRopingReg", "6630, 7575"},
    {"TRResult", "4485, 9990"},
    {"TRClean", "3930, 7575"},
    {"Progresn", "2085, 3570"},
    {"Handicap", "6270, 3540"},
    {"MemInfo", "7065, 8730"},
    {"Add", "6885, 8730"},
    {"CHANGE", "6885, 8730"},
    {"Schedule", "7035, 9090"},
    {"SchedDtl", "6735, 9225"},
    {"DfltOpts", "6630, 7575"},
    {"MailForm", "6405, 4650"},
    {"Advanced", "5610, 5835"},
    {"PreReg", "6855, 7485"},
    {"Pair", "6285, 10260"},
    {"TREvnt", "3930, 7575"},
    {"GETNUM", "2085, 3570"},
}};

// The club defaults: settings value and the field of the state, in screen order.
using ClubField = std::pair<const char*, QString ClubDefaults::*>;
// Member pointers let one loop read or fill any ClubDefaults field through its settings name.
constexpr std::array<ClubField, 15> kClubFields = {{
    {"ClubName", &ClubDefaults::name},
    {"ClubLocation", &ClubDefaults::location},
    {"Club Address1", &ClubDefaults::address1},
    {"Club Address2", &ClubDefaults::address2},
    {"Club City", &ClubDefaults::city},
    {"Club State", &ClubDefaults::state},
    {"Club Zip Code", &ClubDefaults::zipCode},
    {"Club Area Code", &ClubDefaults::areaCode},
    {"Club Phone Number", &ClubDefaults::phoneNumber},
    {"Club Extension", &ClubDefaults::extension},
    {"Tournament Director", &ClubDefaults::director},
    {"Tournament Staff 1", &ClubDefaults::staff1},
    {"Tournament Staff 2", &ClubDefaults::staff2},
    {"Club Directions", &ClubDefaults::directions},
    {"Club Comments", &ClubDefaults::comments},
}};

} // namespace

QString flagText(bool on)
{
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

bool flagValue(const QString& text)
{
    // Any text whose whole value is not 0 counts as on, so "-1" and "1" are both on.
    return numbertext::wholeValue(text) != 0;
}

bool isFirstStart(const SettingsStore& store)
{
    // Only an empty EventKinds value marks a first start, so a file that has lost other settings
    // still counts as started.
    return store.read(eventKindsName()).isEmpty();
}

void writeFirstRunDefaults(SettingsStore& store)
{
    // One write for all of them; a value that is already there (a file that lost only some of
    // its lines) is kept rather than reset.
    SettingsStore::Values values;
    for (const auto& [name, text] : kFirstRunDefaults) {
        if (!store.contains(QLatin1String(name)))
            values.append({QLatin1String(name), QLatin1String(text)});
    }
    // Unlike the defaults above, EventKinds is added even when present, so every call resets it to
    // YNNNNNNN.
    values.append({eventKindsName(), defaultEventKinds()});
    store.write(values);
}

QString unreadableMessage(const SettingsStore& store)
{
    return QStringLiteral("The settings file %1 could not be read, so the program starts without "
                          "its settings. The file is kept as it is; before a setting is saved "
                          "over it, a copy is kept as %2.")
        .arg(QDir::toNativeSeparators(store.filePath()),
             QDir::toNativeSeparators(store.keptCopyPath()));
}

void load(const SettingsStore& store, ProgramState& state)
{
    state.trMaxHandicap = store.read(QStringLiteral("TRMaxHandicap"));
    // The roping number comes from the same TRMaxHandicap text read as a decimal; with the default
    // "11" it is 11.
    state.event.ropingNumber = numbertext::decimalValue(state.trMaxHandicap);
    state.event.name = store.read(QStringLiteral("TREventName"));
    state.event.file = store.read(QStringLiteral("TREventFile"));
    state.labelStock.name = store.read(QStringLiteral("Label Description"));
    state.hideParent = flagValue(store.read(QStringLiteral("HideParent")));
    state.confirmDelete = flagValue(store.read(QStringLiteral("ConfirmDelete")));
    state.allowResize = flagValue(store.read(QStringLiteral("AllowReSize")));
    state.feeFlag = flagValue(store.read(QStringLiteral("FeeFlag")));
    state.trBuddyPair = flagValue(store.read(QStringLiteral("TRBuddyPair")));
    state.printPairingLogic = flagValue(store.read(QStringLiteral("Print Pairing Logic")));
    state.pairTechnique = store.read(QStringLiteral("PairTechnique"));
    // Every one of the fifteen club fields is overwritten, so any club values the state held
    // before load are replaced.
    for (const auto& [name, field] : kClubFields)
        state.club.*field = store.read(QLatin1String(name));
    state.eventKinds = store.read(eventKindsName());
}

void saveClubDefaults(SettingsStore& store, const ProgramState& state)
{
    SettingsStore::Values values;
    // All fifteen club fields go out in one write, empty ones included.
    for (const auto& [name, field] : kClubFields)
        values.append({QLatin1String(name), state.club.*field});
    store.write(values);
}

} // namespace settings
