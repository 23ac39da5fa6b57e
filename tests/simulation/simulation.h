#pragma once

// A seeded, repeatable plant driven day by day through the windows' own handlers, with the
// books checked as it goes. The simulation types into controls, clicks buttons, answers
// the questions through the scripted prompt and delivers one tick of each main-window timer
// after every step; its own statements only read the database.
#include <app_shell/frmmain.h>
#include <ui/msgbox.h>
#include <ui/window.h>

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace purchasing {
class Form19;
}

namespace ui {
class ListBox;
class DataGrid;
} // namespace ui

namespace simulation {

// Every delivered servicing type, from a week to three years.
inline const QList<int> kPlantTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9};

struct Figures
{
    qint64 steps = 0;
    int days = 0;
    qint64 checks = 0;
    qint64 violations = 0;
    double msPerDay = 0;
    double setupMs = 0;
    // Resident memory after the set-up and at the end of the last day, in MiB.
    double setupMiB = 0;
    double endMiB = 0;
    QMap<QString, int> stepsByKind;
};

// What the simulation believes the plant holds: every window step writes here what it
// asked the window to do, and the checks compare the database with it.
struct ScheduleRow
{
    int id = 0;
    int model = 0;
    int unit = 0;
    int type = 0;
    int weeks = 0;
    QDate last;
    QDate next; // the last value an insert, a servicing done or a typed change wrote
    // What the weekly plan was last marked from: the last date and interval at the last
    // save or change made in the schedule window (servicing done leaves the plan alone).
    QDate planFrom;
    int planWeeks = 0;
};

struct StopRecord
{
    std::optional<QDate> since; // set while the unit stands still
    qint64 totalDays = 0;
    qint64 count = 0;
    qint64 made = 0; // the order in which the stop records were made
    // The days the last load of the schedule window counted into the row (Giorni_Stop): a
    // stop or restart recorded sets them to 0, and each load gives every stop row of a unit
    // the days of the unit's last row it shifted.
    qint64 countedDays = 0;
};

struct Unit
{
    int id = 0;
    int model = 0;
    QString number;
};

struct Model
{
    int id = 0;
    QString machine;
    QString name;
    int department = 0;
    QList<int> types;
};

struct Item
{
    int id = 0;
    int category = 0;
    QString description;
    QString code;
    qint64 startStock = 0;
    qint64 corrections = 0; // the sum of what the hand corrections moved
    qint64 receipts = 0; // the quantities of the order lines received
    qint64 fitted = 0; // what the intervention saves moved out of stock (negative)
};

// An intervention record as last stored, every field of it; the names are the copies the
// record holds, which the registry and the catalogue rewrite on a rename.
struct Intervention
{
    int id = 0;
    QDate date;
    int model = 0;
    QString machine;
    QString modelName;
    int unit = 0;
    QString number;
    int item = 0;
    QString description;
    int family = 0;
    QString familyName;
    int quantity = 0;
    QString destination;
    int cause = 0;
};

// A line of an order: current until fulfilled, then a history line awaiting goods until
// received. The names are the copies the line holds.
struct OrderLine
{
    int id = 0; // the current line's key
    int family = 0;
    QString familyName;
    int item = 0;
    QString description;
    QString code;
    int quantity = 0;
    int supplier = 0;
    QString supplierName;
    int historyId = 0; // set once fulfilled
    QString date; // the fulfilment date as the order history lists it
    bool received = false;
    QString receivedOn; // the receipt day as the order history stores it
};

// A note as last stored. A general note names model and unit 0; the link is the schedule
// row a servicing done wrote it for, 0 for none.
struct Note
{
    int id = 0;
    int link = 0;
    int model = 0;
    int unit = 0;
    int staff = 0;
    QString date;
    QString text;
    QString type;
    QString type2;
};

// The tables that hold a copy of a renamed name, and by which key column they name its row:
// the rename rewrites the name columns listed, and only those; a table listed without name
// columns keeps its copy. Before each rename every one of them holds a row of that key.
struct CopiedName
{
    QString table;
    QString keyColumn;
    QStringList nameColumns;
};

// Expected cells of a stored row, by column name, as the program's display text.
using Cells = QList<QPair<QString, QString>>;

class Simulation
{
public:
    Simulation(quint64 seed, int days);
    ~Simulation();

    // Runs the set-up and the days; false when a check failed.
    bool run();
    const Figures &figures() const { return m_figures; }

    // A kind of step: its name in the reports, how often it is drawn, and what it does.
    // A step returns false when it found nothing to act on (nothing is counted then).
    struct StepKind
    {
        const char *name;
        int weight;
        bool (Simulation::*act)();
    };
    static const QList<StepKind> &stepKinds();

private:
    // Set-up through the windows (plant.cpp).
    void setUpPlant();
    void addDepartments();
    void addModels();
    void addUnits();
    void addStaff();
    void assignTypes();
    void scheduleUnits();
    // The pieces the set-up and the day steps share, each through its window.
    bool addModel(Model &m);
    bool addUnit(Unit &u);
    bool registerModel(const Model &m);
    bool assignType(Model &m, int type);
    bool scheduleRow(const Unit &u, int type, const QDate &last);
    QString typeName(int type) const;
    int typeWeeks(int type) const;
    void addCatalogue();
    void addSuppliers();

    // One simulated day (simulation.cpp).
    void runDay(const QDate &day);

    // Day steps (steps.cpp).
    void markDueServicingDone();
    bool markDone(int rowId, const QDate &doneOn, bool withNote);
    bool stepStopOrRestart();
    StopRecord &stopRecord(int unit, int type);
    const StopRecord *shownStop(int unit) const;
    bool stepNote();
    bool stepChangeNote();
    bool writeNote(const Unit *unit);
    void noteOfServicingDone(const ScheduleRow &row, int staff, const QDate &doneOn);
    bool stepStockCorrection();
    bool correctStock(Item &item, std::optional<qint64> to);
    bool stepRenameDepartment();
    bool stepRenameModel();
    bool stepRenameCategory();
    bool stepRenameDescription();
    bool stepRenameSupplier();
    bool stepRenumberUnit();
    bool stepDeleteUnit();
    bool stepChangeScheduleRow();
    bool stepDeleteScheduleRow();
    bool stepAssignAndSchedule();
    bool stepNewModel();
    bool newModel(int department);
    bool stepDeleteModel();
    bool stepOrderItem();
    bool orderItem(int item, int supplier, int quantity);
    bool stepFulfilOrder();
    bool stepReceiveGoods();
    bool stepRecordIntervention();
    bool recordIntervention(const Unit &unit, Item &item);
    bool stepChangeIntervention();
    bool refusesChange(const Intervention &record) const;
    bool stepDeleteIntervention();
    QString causeToType();
    int causeAfterSave(const QString &typed, int lastCauseBefore);
    bool chooseIntervention(const Intervention &record);
    qint64 expectedStock(const Item &item) const
    {
        return item.startStock + item.receipts + item.fitted + item.corrections;
    }
    purchasing::Form19 &openOrders();
    bool chooseHistoryLine(purchasing::Form19 &f, const OrderLine &line, bool pendingList);
    void tryReceivedAgain(const OrderLine &line);

    // What each rename reaches, and the rows made beforehand so that every copy of the name
    // is there to be rewritten or left alone (steps_renames.cpp).
    static QList<CopiedName> departmentCopies();
    static QList<CopiedName> modelCopies();
    static QList<CopiedName> categoryCopies();
    static QList<CopiedName> descriptionCopies();
    static QList<CopiedName> supplierCopies();
    static QList<CopiedName> unitCopies();
    bool prepareDepartment(int department);
    bool prepareModel(int model);
    bool prepareUnit(int unit);
    bool prepareCategory(int category);
    bool prepareItem(int item);
    bool prepareSupplier(int supplier);
    bool scheduleSomeRow(int unit);
    bool interventionOn(int unit, const std::function<bool(const Item &)> &fits);
    bool stockedItem(const std::function<bool(const Item &)> &fits, int *found);

    // Checks (checks.cpp, checks_records.cpp).
    void checkSchedule();
    void countStopDays();
    void checkStopRows();
    void checkPlan();
    void checkOrders();
    void checkKeyBoxes();
    void checkStock();
    void checkDatabase();
    void checkMessages();
    void checkInterventions();
    void checkNotes();
    void checkCopiesPresent(const QList<CopiedName> &copies, int key, const QString &name);
    void compareRows(const QString &check, const QString &table, const QString &keyColumn,
        const QMap<qint64, Cells> &expected, std::optional<qint64> only = std::nullopt);
    void checkIntervention(int id);
    void checkNote(int id);
    void checkOrderLine(const OrderLine &line);
    using Snapshot = QHash<QString, QHash<qint64, QStringList>>;
    Snapshot snapshot() const;
    void checkRename(const Snapshot &before, const QList<CopiedName> &copies, int key,
        const QString &oldName, const QString &newName);

    // Driving the windows (simulation.cpp).
    app_shell::frmMain &mainWindow() const;
    template<typename W>
    W &openFromMenu(void (app_shell::frmMain::*entry)());
    void afterStep(const char *kind);
    void tickTimers();
    void settle();
    void expectAnswers(std::initializer_list<ui::MsgBoxResult> answers);
    static bool chooseByKey(ui::ListBox *list, const QVariant &key);
    static bool chooseGridRow(ui::DataGrid *grid, const QString &field, int key, int column = 1);

    void violation(const QString &check, const QString &detail);
    void countCheck() { ++m_figures.checks; }

    // Deterministic draws from the seed.
    quint64 next();
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }
    QString nextName(const QString &prefix, int width);

    QList<int> unitIds() const;
    QList<int> rowsOfUnit(int unit) const;

    quint64 m_seed;
    quint64 m_state;
    int m_days;
    QDate m_day;
    QString m_stepKind = QStringLiteral("set-up");
    qint64 m_stepNumber = 0;
    // The step drawn for the day: a rename, for one, first makes the rows it needs as steps
    // of their own, so the last step done may be one of those.
    QString m_drawnKind = QStringLiteral("set-up");
    Figures m_figures;
    QString m_windowInUse; // the window the last step drove, for the key-box check
    std::unique_ptr<QTemporaryDir> m_folder;
    std::shared_ptr<ui::ScriptedPrompt> m_prompt;
    int m_messagesSeen = 0; // messages shown before the current step's
    qsizetype m_expectedAnswers = 0; // questions the current step expects
    QHash<QString, int> m_nameCounters;

    QMap<int, QString> m_departments;
    QMap<int, Model> m_models;
    QMap<int, Unit> m_units;
    QMap<int, QString> m_staff;
    QMap<int, ScheduleRow> m_rows;
    QMap<QPair<int, int>, StopRecord> m_stops; // by unit and servicing type
    // The schedule window whose load the stop records' counted days last followed.
    QPointer<ui::Window> m_stopDaysCountedBy;
    qint64 m_stopRecordsMade = 0;
    QMap<int, QString> m_categories;
    QMap<int, Item> m_items;
    QMap<int, QString> m_suppliers;
    QList<OrderLine> m_orderLines;
    QMap<int, Intervention> m_interventions;
    QMap<int, QString> m_causes;
    QMap<int, Note> m_notes;
    QHash<int, int> m_procedureOfModel; // the general procedure each model was given
    QMap<int, QString> m_typeNames;
    QMap<int, int> m_typeWeeks;
};

template<typename W>
W &Simulation::openFromMenu(void (app_shell::frmMain::*entry)())
{
    (mainWindow().*entry)();
    settle();
    m_windowInUse = QString::fromLatin1(W::Name);
    return ui::form<W>();
}

} // namespace simulation
