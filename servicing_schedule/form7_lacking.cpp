// The list panel over the schedule: the unit and type pairs that lack a schedule row,
// rebuilt with its marking walk, and the stopped units; a chosen row becomes a new entry
// ready to be saved, or shows the unit's stop. Also the search dialog's button.
#include "form7.h"

#include "form7_p.h"
#include "form8.h"

#include <ado/connection.h>
#include <ado/error.h>
#include <ado/values.h>
#include <database/database.h>

#include <QEvent>
#include <QMouseEvent>
#include <cmath>

namespace servicing_schedule {

namespace {

constexpr int kBlock = 100;

// The current row's cell of the column with that caption, in any letter case; nullopt
// when the list has no such column.
std::optional<QVariant> cellByCaption(ui::DataGrid *grid, const QString &caption)
{
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).caption.compare(caption, Qt::CaseInsensitive) == 0)
            return grid->value(i);
    return std::nullopt;
}

// A key read from the panel's row: 0 when the list lacks the column or the cell is no key.
int keyByCaption(ui::DataGrid *grid, const char *caption)
{
    int key = 0;
    goOn([&] {
        const std::optional<QVariant> cell = cellByCaption(grid, QString::fromUtf8(caption));
        if (cell && !cell->isNull())
            key = database::toKey(*cell);
    });
    return key;
}

QString textByCaption(ui::DataGrid *grid, const char *caption)
{
    QString text;
    goOn([&] {
        const std::optional<QVariant> cell = cellByCaption(grid, QString::fromUtf8(caption));
        if (cell && !cell->isNull())
            text = ado::displayText(*cell);
    });
    return text;
}

QString walkStage(int step)
{
    if (step <= 15)
        return QStringLiteral("Start Procedure ...");
    if (step <= 30)
        return QStringLiteral("Eliminazione dati obsoletei in corso... ");
    if (step <= 74)
        return QStringLiteral("Rielabora Manutenzioni in corso... ");
    return QStringLiteral("Creazione Nuova Tabella in corso... ");
}

void setUnderline(QWidget *label, bool underline)
{
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
}

// Reports a move of the pointer over the panel itself: a move over its close label is
// the label's, which the label passes on to the panel after handling it.
class PanelPointer : public QObject
{
public:
    PanelPointer(QWidget *panel, QWidget *label, std::function<void()> moved)
        : QObject(panel)
        , m_panel(panel)
        , m_label(label)
        , m_moved(std::move(moved))
    { }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_panel && event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (m_panel->childAt(at) != m_label)
                m_moved();
        }
        return false;
    }

private:
    QWidget *m_panel;
    QWidget *m_label;
    std::function<void()> m_moved;
};

} // namespace

void Form7::watchPanelPointer()
{
    Frame3->installEventFilter(
        new PanelPointer(Frame3, Lbl_CHIUDI, [this] { Frame3_MouseMove(); }));
}

void Form7::Cmd_Search_Click()
{
    ui::Registry::show(QString::fromLatin1(Form8::Name), ui::ShowMode::Modal);
}

// The work table is made again from every unit and each type assigned to its model, then
// each pair that has a schedule row is marked, one statement per schedule row, in one
// transaction. The walk ends early, with what it has, when the schedule or the work
// table cannot be read. Each step shows the progress display and, once the bar has run to
// 100, hides it again at once: only the state the step ends in is set, so that a step past
// the first block leaves the display as it found it and gives the screen nothing to do.
void Form7::Cmd_Senza_Manutenzione_Click()
{
    progressValue = 0;
    ProgressBar1->setValue(0);
    goOn([] {
        ado::Connection connection;
        database::recreateWorkTable(connection, QStringLiteral("Tbl_Not_Velkora"));
        connection.execute(QStringLiteral(
            "INSERT INTO Tbl_Not_Velkora SELECT Tbl_Numerazione.ID_NUM, "
            "Tbl_Numerazione.Numerazione, Tbl_Numerazione.ID_MODELLO, '' AS Velkora, "
            "Tbl_Assegna_M.ID_VELK_TIPO FROM Tbl_Numerazione LEFT JOIN Tbl_Assegna_M ON "
            "Tbl_Assegna_M.ID_MODELLO = Tbl_Numerazione.ID_MODELLO GROUP BY "
            "Tbl_Numerazione.ID_NUM, Tbl_Numerazione.Numerazione, Tbl_Numerazione.ID_MODELLO, "
            "Tbl_Assegna_M.ID_VELK_TIPO;"));
    });
    goOn([this] {
        ado::Transaction transaction;
        const ado::Recordset schedule = ado::Recordset::query(
            QStringLiteral("SELECT ID_NUM, ID_MODELLO, ID_VELK_TIPO FROM Tbl_Velkora;"));
        ado::Connection connection;
        const int rows = schedule.recordCount();
        int next = 0;
        while (next < rows) {
            for (int step = 1; step <= kBlock; ++step) {
                if (next < rows) {
                    const QVariant unit = schedule.valueAt(next, 0);
                    const QVariant model = schedule.valueAt(next, 1);
                    const QVariant type = schedule.valueAt(next, 2);
                    ++next;
                    // A row without its pair in the table marks nothing.
                    connection.execute(
                        QStringLiteral("UPDATE Tbl_Not_Velkora SET Velkora = ? WHERE ID_NUM = ? "
                                       "and ID_MODELLO = ? and ID_VELK_TIPO = ?"),
                        {ado::asText(unit), unit, model, type});
                }
                Shape1->setFillColor(QColor(192, 192, 0));
                if (progressValue >= 100) {
                    hideProgress();
                } else {
                    setProgressShown(true);
                    advanceProgress(1, walkStage(step));
                }
                progressPainting.stepDone();
            }
        }
    });
    hideProgress();
    progressValue = 0;
    ProgressBar1->setValue(0);
    progressPainting.walkDone();
    LoadMissingServicing();
}

// Models without assigned types drop out through the join on model and type.
void Form7::LoadMissingServicing()
{
    Frame3->show();
    goOn([this] {
        Adodc8->setRecordSource(QStringLiteral(
            "SELECT Tbl_Not_Velkora.ID_NUM, Tbl_Not_Velkora.Numerazione, "
            "Tbl_Not_Velkora.ID_MODELLO, Tbl_Assegna_M.Macchina, Tbl_Assegna_M.Modello, "
            "Tbl_Assegna_M.Manutenzione_Tipo, Tbl_Assegna_M.ID_VELK_TIPO FROM Tbl_Assegna_M "
            "INNER JOIN Tbl_Not_Velkora ON (Tbl_Assegna_M.ID_MODELLO = Tbl_Not_Velkora.ID_MODELLO) "
            "AND (Tbl_Assegna_M.ID_VELK_TIPO = Tbl_Not_Velkora.ID_VELK_TIPO) WHERE "
            "Tbl_Not_Velkora.Velkora = '' GROUP BY Tbl_Not_Velkora.ID_NUM, "
            "Tbl_Not_Velkora.Numerazione, Tbl_Not_Velkora.ID_MODELLO, Tbl_Assegna_M.Macchina, "
            "Tbl_Assegna_M.Modello, Tbl_Assegna_M.Manutenzione_Tipo, "
            "Tbl_Assegna_M.ID_VELK_TIPO ORDER BY Tbl_Assegna_M.Macchina, "
            "VAL(Tbl_Not_Velkora.Numerazione), Tbl_Assegna_M.Modello;"));
        DataGrid3->setDataSource(Adodc8);
        Adodc8->refresh();
    });
    goOn([this] {
        static const struct
        {
            const char *caption;
            double width;
        } columns[] = {{"ID_NUM", 0}, {"N°", 600}, {"ID_MODELLO", 0}, {"MACCHINA", 2000},
            {"MODELLO", 3000}, {"MANUTENZIONE", 1800}, {"ID_VELK_TIPO", 0}};
        for (int i = 0; i < int(std::size(columns)); ++i) {
            DataGrid3->setColumnWidth(i, columns[i].width);
            DataGrid3->setColumnVisible(i, columns[i].width > 0);
        }
        for (int i = 1; i <= 6; ++i)
            DataGrid3->setColumnLocked(i, true);
        for (int i = 0; i < int(std::size(columns)); ++i)
            DataGrid3->setColumnCaption(i, QString::fromUtf8(columns[i].caption));
    });
    goOn([this] {
        Frame3->setCaption(QStringLiteral("Sono ")
            + QString::number(Adodc8->recordset().recordCount())
            + QStringLiteral(" le Manutenzioni Mancanti"));
    });
}

void Form7::Command3_Click()
{
    LoadStoppedMachines();
}

// One row per unit and distinct stop date.
void Form7::LoadStoppedMachines()
{
    Frame3->show();
    goOn([this] {
        Adodc8->setRecordSource(QStringLiteral(
            "SELECT Tbl_Fermi_Macchina.Ferma_Dal, Tbl_Macchina.Macchina, Tbl_Macchina.Modello, "
            "Tbl_Numerazione.ID_NUM, Tbl_Numerazione.Numerazione FROM Tbl_Macchina INNER JOIN "
            "(Tbl_Numerazione INNER JOIN Tbl_Fermi_Macchina ON Tbl_Numerazione.ID_NUM = "
            "Tbl_Fermi_Macchina.ID_NUM) ON Tbl_Macchina.ID_MODELLO = Tbl_Numerazione.ID_MODELLO "
            "WHERE Tbl_Fermi_Macchina.Ferma_Dal Is Not Null GROUP BY Tbl_Fermi_Macchina.Ferma_Dal, "
            "Tbl_Macchina.Macchina, Tbl_Macchina.Modello, Tbl_Numerazione.ID_NUM, "
            "Tbl_Numerazione.Numerazione ORDER BY val(Tbl_Numerazione.Numerazione);"));
        DataGrid3->setDataSource(Adodc8);
        Adodc8->refresh();
    });
    goOn([this] {
        static const struct
        {
            const char *caption;
            double width;
        } columns[] = {
            {"FERMA DAL", 1100}, {"MACCHINA", 2500}, {"MODELLO", 2900}, {"ID_NUM", 0}, {"N°", 600}};
        for (int i = 0; i < int(std::size(columns)); ++i) {
            DataGrid3->setColumnWidth(i, columns[i].width);
            DataGrid3->setColumnVisible(i, columns[i].width > 0);
        }
        for (int i = 0; i < int(std::size(columns)); ++i)
            DataGrid3->setColumnLocked(i, true);
        for (int i = 0; i < int(std::size(columns)); ++i)
            DataGrid3->setColumnCaption(i, QString::fromUtf8(columns[i].caption));
    });
    goOn([this] {
        Frame3->setCaption(QStringLiteral("Sono ")
            + QString::number(Adodc8->recordset().recordCount())
            + QStringLiteral(" le Macchine Ferme"));
    });
}

// A chosen row starts a new entry: a missing pair with its unit and type entered, a
// stopped unit with its stop shown. The combos find their keys again by the names they
// show, which two models may share: the pair's own keys are written back last.
void Form7::DataGrid3_RowColChange()
{
    goOn([] { ui::Registry::unload(QStringLiteral("Form13")); });
    enterInsertMode();
    const int unit = keyByCaption(DataGrid3, "ID_NUM");
    const int type = keyByCaption(DataGrid3, "ID_VELK_TIPO");
    const int model = keyByCaption(DataGrid3, "ID_MODELLO");

    ado::Recordset pair;
    goOn([&] {
        pair = ado::Recordset::query(
            QStringLiteral("SELECT Tbl_Not_Velkora.ID_NUM, Tbl_Not_Velkora.ID_MODELLO, "
                           "Tbl_Not_Velkora.Numerazione, Tbl_Assegna_M.Macchina, "
                           "Tbl_Assegna_M.Modello, Tbl_Assegna_M.Manutenzione_Tipo, "
                           "Tbl_Assegna_M.ID_VELK_TIPO FROM Tbl_Assegna_M INNER JOIN "
                           "Tbl_Not_Velkora ON Tbl_Assegna_M.ID_MODELLO = "
                           "Tbl_Not_Velkora.ID_MODELLO WHERE Tbl_Not_Velkora.ID_NUM = ? AND "
                           "Tbl_Not_Velkora.ID_MODELLO = ? AND Tbl_Assegna_M.ID_VELK_TIPO = ? "
                           "GROUP BY Tbl_Not_Velkora.ID_NUM, Tbl_Not_Velkora.ID_MODELLO, "
                           "Tbl_Not_Velkora.Numerazione, Tbl_Assegna_M.Macchina, "
                           "Tbl_Assegna_M.Modello, Tbl_Assegna_M.Manutenzione_Tipo, "
                           "Tbl_Assegna_M.ID_VELK_TIPO;"),
            {unit, model, type});
    });
    showStopOfListedUnit(unit);
    if (!pair.isOpen() || pair.eof())
        return;

    const auto text = [&](const char *name) {
        const QVariant value = pair.field(QString::fromLatin1(name)).value();
        return value.isNull() ? QString() : ado::displayText(value);
    };
    const auto writeKeys = [&] {
        ID_MOD->setText(QString::number(model));
        ID_NUM->setText(QString::number(unit));
        ID_VELK->setText(QString::number(type));
    };
    writeKeys();
    DataCombo3->setText(text("Macchina"));
    if (isUnloaded())
        return;
    DataCombo2->setText(text("Modello"));
    if (isUnloaded())
        return;
    DataCombo1->setText(text("Numerazione"));
    DataCombo4->setText(text("Manutenzione_Tipo"));
    writeKeys();
    Label16->setCaption(QStringLiteral("[") + text("Macchina") + QStringLiteral("]-[")
        + text("Modello") + QStringLiteral("]-[N°") + text("Numerazione") + QStringLiteral("]"));
}

// The unit's first stop row: a stop date shows the stop panel at the window's corner with
// the days stopped; a row without one hides the stop controls.
void Form7::showStopOfListedUnit(int unit)
{
    ado::Recordset stops;
    goOn([&] {
        stops = ado::Recordset::query(
            QStringLiteral("SELECT * From Tbl_Fermi_Macchina WHERE ID_NUM = ?"), {unit});
    });
    if (!stops.isOpen() || stops.eof())
        return;
    const QVariant since = stops.field(QStringLiteral("Ferma_Dal")).value();
    if (ado::displayText(since).size() != 10) {
        for (QWidget *control : std::initializer_list<QWidget *> {
                 Frame2, DTPicker3, Cmd_Confirm, Cmd_Avviamento, DTPicker4})
            control->hide();
        return;
    }
    const QDate stopped = since.toDate();
    Frame2->show();
    ui::setLeft(Frame2, 0);
    ui::setTop(Frame2, 0);
    DTPicker3->show();
    DTPicker6->show();
    DTPicker3->setValue(stopped);
    DTPicker6->setValue(stopped);
    Cmd_Confirm->show();
    Cmd_Avviamento->show();
    goOn([&] {
        const QVariant count = stops.field(QStringLiteral("Numero_Stop")).value();
        if (count.isNull()) {
            Txt_Day_Stop->setText(QStringLiteral("0"));
            return;
        }
        qint64 days = stopped.daysTo(ado::clock::today());
        if (count.toLongLong() > 1)
            days += stops.field(QStringLiteral("TOT_Giorni_Stop")).value().toLongLong();
        Txt_Day_Stop->setText(QString::number(days));
        Txt_Numero_Stop->setText(ado::displayText(count));
    });
    Label16->setCaption(QStringLiteral("[") + textByCaption(DataGrid3, "MACCHINA")
        + QStringLiteral("]-[") + textByCaption(DataGrid3, "MODELLO") + QStringLiteral("]-[N°")
        + textByCaption(DataGrid3, "N°") + QStringLiteral("]"));
}

void Form7::Lbl_CHIUDI_Click()
{
    Frame3->hide();
}

void Form7::Lbl_CHIUDI_MouseMove()
{
    setUnderline(Lbl_CHIUDI, true);
}

void Form7::Frame3_MouseMove()
{
    setUnderline(Lbl_CHIUDI, false);
}

} // namespace servicing_schedule
