/*
 * Builds a benchmark plant, a folder of database files filled from a Shape, and keeps it beside
 * the executable for reuse. keptPlant compares the folder's stamp file with a stamp made from the
 * builder version, the shape and a hash of the schema, and calls build only when they differ.
 * build clears the folder, writes the settings file, starts the database, runs the seed functions
 * in one transaction, stops the layer and writes the stamp last. Every value comes from index
 * arithmetic, scatter and the fixed referenceDay, so two builds of one shape agree. copyPlantTo
 * copies the kept files into a program folder.
 */
#include "plantbuilder.h"
#include "plantnames.h"

#include <ado/connection.h>
#include <ado/layer.h>
#include <ado/values.h>
#include <database/database.h>
#include <servicing_procedures/workload.h>
#include <servicing_schedule/weeklyplan.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QVector>
#include <cmath>
#include <cstdio>
#include <map>

namespace benchplant {

namespace {

// Raised whenever what the builder writes changes, so a kept plant of an older builder is
// built again.
constexpr int kBuilderVersion = 1;

// build writes the stamp only after the commit and stopLayer, so a build that stops partway leaves
// no matching stamp and the next keptPlant builds again.
const QString kStamp = QStringLiteral("plant.stamp");
// copyPlantTo copies only these files; the settings file is written afresh into the target
// instead.
const QStringList kFiles = {QStringLiteral("Velkora.mdb"), QStringLiteral("RPT_Velkora.mdb")};

using benchnames::kDepartmentStems;
using benchnames::kMachines;
using benchnames::kTypes;
using benchnames::kWeeks;

const QStringList kNoteKinds = {QStringLiteral("Manutenzione"), QStringLiteral("Guasto"),
    QStringLiteral("Generale"), QStringLiteral("Sicurezza"), QStringLiteral("Qualità")};
const QStringList kNoteKinds2 = {QStringLiteral("Meccanica"), QStringLiteral("Elettrica"),
    QStringLiteral("Idraulica"), QStringLiteral("Pneumatica")};
const QStringList kDestinations = {QStringLiteral("Motore"), QStringLiteral("Pompa"),
    QStringLiteral("Quadro elettrico"), QStringLiteral("Telaio"), QStringLiteral("Mandrino")};
// Item i belongs to family i % kFamilies + 1: item 1 goes to family 2, item 199 to family 200 and
// item 200 to family 1.
constexpr int kFamilies = 200;
// Flooring units per model at one keeps the divisions in modelOfUnit and unitNumber away from zero
// when there are more models than units.
constexpr int kUnitsPerModelMin = 1;

// A fixed scatter of whole numbers, so every build spreads the dates alike.
quint32 scatter(quint32 x)
{
    // Alternate xor-shifts and multiplications, so neighbouring inputs give unrelated outputs;
    // callers take the result modulo the range they need.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The stem cycles through kDepartmentStems and the number is padded to four digits, so d = 7 gives
// the seventh stem (index 7 modulo the count) followed by " 0007".
QString departmentName(int d)
{
    return kDepartmentStems.at(d % kDepartmentStems.size())
        + QStringLiteral(" %1").arg(d, 4, 10, QLatin1Char('0'));
}

QString machineOf(int model)
{
    return kMachines.at(model % kMachines.size());
}

// Example: model 2 gives 2 * 7919 % 10000 = 5838, so the name is the machine's first three letters
// in capitals plus "-5838".
QString modelName(int model)
{
    return machineOf(model).left(3).toUpper()
        + QStringLiteral("-%1").arg(model * 7919 % 10000, 4, 10, QLatin1Char('0'));
}

int modelOfUnit(const Shape &s, int unit)
{
    // Units go to models in consecutive blocks of perModel. With 10 units and 3 models perModel is
    // 3: units 1–3 go to model 1, 4–6 to model 2, and 7–9 to model 3. Unit 10 would compute model
    // 4, and the min folds it onto model 3.
    const int perModel = std::max(kUnitsPerModelMin, s.units() / s.models);
    return std::min((unit - 1) / perModel + 1, s.models);
}

QString unitNumber(const Shape &s, int unit)
{
    const int perModel = std::max(kUnitsPerModelMin, s.units() / s.models);
    // The number restarts at 1 for each block of perModel units: with perModel 3, unit 5 gets "2".
    return QString::number((unit - 1) % perModel + 1);
}

// The type (0-based) of a unit's r-th schedule row: five different types per unit.
int typeOfRow(int unit, int r)
{
    // For r from 0 to 4 the values unit, unit+2, … unit+8 modulo 9 are all different, e.g. unit 4
    // gives types 4, 6, 8, 1, 3.
    return (unit + r * 2) % 9;
}

// The next date of a schedule row: from three months overdue to twenty months ahead, so
// that about one row in seven is due by the day after the reference day.
QDate nextDateOfRow(int unit, int r)
{
    // The seed unit * 5 + r differs for each unit and row below five. A scatter remainder of 0
    // puts the date 97 days before the reference day, and 699 puts it 602 days after.
    const int offset = int(scatter(quint32(unit * 5 + r)) % 700) - 97;
    return referenceDay().addDays(offset);
}

// A plant of more notes than usual is kept beside the usual one, not in its place.
QString tag(const Shape &s)
{
    // Only the row count and a non-default note count name the folder. Shapes that differ in
    // another field share a folder, and their stamps differ, so each rebuilds over the other.
    QString tag = QStringLiteral("plant-%1").arg(s.scheduleRows);
    if (s.notes != Shape().notes)
        tag += QStringLiteral("-notes-%1").arg(s.notes);
    return tag;
}

// What a kept plant must match: this builder's version, the shape and the schema it was
// made from.
QByteArray stampOf(const Shape &s)
{
    // Hashing the schema text into the stamp makes any change to the schema resource rebuild every
    // kept plant. keptPlant compares the space-separated stamp line byte for byte.
    QFile schema(QStringLiteral(":/database/schema.sql"));
    schema.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(schema.readAll());
    return QByteArray::number(kBuilderVersion) + ' ' + QByteArray::number(s.scheduleRows) + ' '
        + QByteArray::number(s.models) + ' ' + QByteArray::number(s.stops) + ' '
        + QByteArray::number(s.interventions) + ' ' + QByteArray::number(s.notes) + ' '
        + QByteArray::number(s.items) + ' ' + hash.result().toHex() + '\n';
}

void writeSettings(const QString &folder)
{
    // build writes this file before database::start. copyPlantTo writes it into the program folder
    // too, since it copies only the database files.
    QFile ini(QDir(folder).filePath(QStringLiteral("Velkora.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[database]\npassword=" + password().toUtf8() + "\n");
}

void seedRegistry(ado::Connection &c, const Shape &s)
{
    for (int d = 1; d <= s.departments; ++d)
        c.execute(QStringLiteral("INSERT INTO Tbl_Reparto (ID_Reparto, Reparto) VALUES (?, ?)"),
            {d, departmentName(d)});
    for (int m = 1; m <= s.models; ++m) {
        // A model's department is (7m) % departments + 1, always within 1..departments; m = 1 with
        // 5 departments gives 3.
        const int department = (m * 7) % s.departments + 1;
        c.execute(QStringLiteral("INSERT INTO Tbl_Macchina (ID_MODELLO, Macchina, Modello, Stato, "
                                 "ID_REPARTO, REPARTO, Anno, Costruttore) "
                                 "VALUES (?, ?, ?, 'Attuale', ?, ?, ?, 'Rossi')"),
            {m, machineOf(m), modelName(m), department, departmentName(department),
                QString::number(1990 + m % 30)});
    }
    for (int u = 1; u <= s.units(); ++u)
        c.execute(
            QStringLiteral(
                "INSERT INTO Tbl_Numerazione (ID_NUM, Numerazione, ID_MODELLO) VALUES (?, ?, ?)"),
            {u, unitNumber(s, u), modelOfUnit(s, u)});
    // Each fourth operator is an electrician and each third is external. Birth and hiring dates
    // step by fixed day counts, wrapped by the modulo.
    for (int p = 1; p <= s.staff; ++p)
        c.execute(QStringLiteral("INSERT INTO Tbl_Operatore (ID_OPERATORE, Operatore, Qualifica, "
                                 "Data_Nascita, Tipo, Inizio_Rapp, Fine_Rapp) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {p, QStringLiteral("Operatore %1").arg(p, 3, 10, QLatin1Char('0')),
                p % 4 == 0 ? QStringLiteral("Elettricista") : QStringLiteral("Manutentore"),
                QDate(1960, 1, 1).addDays(p * 37 % 12000),
                p % 3 == 0 ? QStringLiteral("Esterno") : QStringLiteral("Interno"),
                QDate(2000, 1, 1).addDays(p * 53 % 8000), 0});
}

void seedProcedures(ado::Connection &c, const Shape &s)
{
    // The counter runs across all models, so assignment IDs are 1..models * assignmentsPerModel.
    // Each certification row reuses the ID of the assignment inserted just before it.
    int assignment = 0;
    for (int m = 1; m <= s.models; ++m) {
        c.execute(QStringLiteral("INSERT INTO Tbl_Proc_General_Macc (Macchina, Modello, "
                                 "ID_MODELLO) VALUES (?, ?, ?)"),
            {machineOf(m), modelName(m), m});
        for (int n = 1; n <= 2; ++n)
            c.execute(QStringLiteral("INSERT INTO Tbl_Proc_General (ID_MODELLO, Num, Titolo, "
                                     "Procedura, Minuti) VALUES (?, ?, ?, ?, ?)"),
                {m, n, QStringLiteral("Controllo generale %1").arg(n),
                    QStringLiteral("Verificare lo stato generale della macchina, punto %1.").arg(n),
                    15.0 * n});
        for (int a = 0; a < s.assignmentsPerModel; ++a) {
            // This is the same formula as typeOfRow, with the model in place of the unit.
            const int type = (m + a * 2) % 9;
            const int minutes = 30 + a * 15;
            // Weekly minutes are the procedure minutes spread over the type's interval, rounded to
            // two decimals: 30 minutes on a 4-week type gives 7.5.
            const double weekly = std::round(minutes * 100.0 / kWeeks[type]) / 100;
            const int units = std::max(kUnitsPerModelMin, s.units() / s.models);
            ++assignment;
            c.execute(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID, ID_MODELLO, ID_VELK_TIPO, "
                                     "Macchina, Modello, Manutenzione_Tipo, Tempo_Minuti, "
                                     "Tempo_Ore, Minuti_Sett, Num_Macchine, Tot_Minuti_Sett, "
                                     "Tot_Ore_Sett) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {assignment, m, type + 1, machineOf(m), modelName(m), kTypes.at(type), minutes,
                    servicing_procedures::HoursMinutesText(minutes), weekly, units,
                    std::round(weekly * units * 100) / 100,
                    servicing_procedures::HoursMinutesText(weekly * units)});
            // The sheet code joins the model, the 1-based type with no separator, then
            // three-letter prefixes of machine, model and type, e.g. "3_3Abc_ABC_Xyz".
            c.execute(QStringLiteral("INSERT INTO Tbl_Certif_Proced_Manut (ID_Assegna_M, Scheda, "
                                     "Data_Scheda, Rev, Data_Rev) VALUES (?, ?, ?, 0, ?)"),
                {assignment,
                    QStringLiteral("%1_%2%3_%4_%5")
                        .arg(m)
                        .arg(type + 1)
                        .arg(machineOf(m).left(3), modelName(m).left(3), kTypes.at(type).left(3)),
                    QDate(2024, 1, 8), QDate(2024, 1, 8)});
            // Each of the two steps takes half the minutes in integer division, so 45 gives 22.
            for (int n = 1; n <= 2; ++n)
                c.execute(QStringLiteral("INSERT INTO Tbl_ProcedureM (ID_MODELLO, ID_VELK_TIPO, "
                                         "Num, Titolo, Procedura, Minuti) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                    {m, type + 1, n, QStringLiteral("Controllo %1").arg(n),
                        QStringLiteral("Pulire, ingrassare e verificare il gruppo %1.").arg(n),
                        minutes / 2});
        }
    }
}

// A unit has at most one stop record, on the one type it names; seedSchedule matches it against
// each row's 1-based type.
struct StopRecord
{
    int type = 0; // 1-based
    QDate since; // null for a unit running again
    // Days and number of earlier stops; both feed the shift that seedSchedule applies to the
    // stopped row's next date.
    int total = 0;
    int count = 0;
};

// One stop record on each of a spread of units, on one of the unit's own types: about
// three in five still stopped, the others running again after earlier stops.
std::map<int, StopRecord> stopsOf(const Shape &s)
{
    std::map<int, StopRecord> stops;
    for (int i = 0; i < s.stops && i < s.units(); ++i) {
        // Stepping by 19 spreads the records over the units: with 100 units, i = 6 picks unit 15.
        // The map keeps one record per unit, so a later i landing on the same unit replaces the
        // earlier one.
        const int unit = int((qint64(i) * 19) % s.units()) + 1;
        StopRecord stop;
        // The type comes from one of the unit's own schedule rows, so seedSchedule always finds a
        // row to match it.
        stop.type = typeOfRow(unit, i % Shape::kRowsPerUnit) + 1;
        // Three i values in five give a unit stopped 1 to 40 days before the reference day, and
        // every third of those has 5 earlier days over 2 stops. The rest have no date, 3 to 30
        // earlier days, and one or two stops.
        if (i % 5 < 3) {
            stop.since = referenceDay().addDays(-(i % 40) - 1);
            stop.total = i % 3 == 0 ? 5 : 0;
            stop.count = i % 3 == 0 ? 2 : 1;
        } else {
            stop.total = 3 + i % 28;
            stop.count = 1 + i % 2;
        }
        stops[unit] = stop;
    }
    return stops;
}

// The schedule, its stop records, and the weekly plan as the schedule window marks it:
// each unit's row holds, from the week of each row's last date on, that row's code every
// so many weeks. Stopped rows carry the next dates and stopped days the schedule window
// gave them on its last load, the day before the reference day.
void seedSchedule(ado::Connection &c, const Shape &s)
{
    namespace plan = servicing_schedule::plan;
    const std::map<int, StopRecord> stops = stopsOf(s);
    const QDate yesterday = referenceDay().addDays(-1);
    // The insert has kLastWeekOrdinal + 1 placeholders, matching the five unit fields plus the
    // week cells from 5 to kLastWeekOrdinal.
    QString planInsert = QStringLiteral("INSERT INTO Tbl_Planned VALUES (?");
    for (int i = 1; i <= plan::kLastWeekOrdinal; ++i)
        planInsert += QStringLiteral(", ?");
    planInsert += QLatin1Char(')');

    for (int unit = 1; unit <= s.units(); ++unit) {
        const int model = modelOfUnit(s, unit);
        const QString number = unitNumber(s, unit);
        // The cell for week w sits at index w + 5, the same index as its column in the row, so
        // indexes 0–4 are never filled.
        QVector<QString> weeks(plan::kLastWeekOrdinal + 1);
        const auto stop = stops.find(unit);
        for (int r = 0; r < Shape::kRowsPerUnit; ++r) {
            const int type = typeOfRow(unit, r);
            const QDate next = nextDateOfRow(unit, r);
            // The last date is one interval before the next: on a 4-week type, 28 days earlier.
            const QDate last = next.addDays(-7 * kWeeks[type]);
            QDate stored = next;
            // Only the row of the stopped type moves; the unit's other rows keep their dates.
            if (stop != stops.end() && stop->second.type == type + 1) {
                const StopRecord &st = stop->second;
                const qint64 interval = 7 * kWeeks[type];
                const qint64 days = st.since.isNull() ? st.total : st.since.daysTo(yesterday);
                // On a 4-week type stopped since 10 days before the reference day, days is 9. A
                // first stop gives shift 37, so the stored date is next + 9. With 2 stops and 5
                // earlier days it becomes next + 14. A unit running again with 12 earlier days
                // gets next + 12.
                const qint64 shift = st.since.isNull() ? st.total + interval
                    : st.count > 1                     ? days + st.total + interval
                                                       : days + interval;
                stored = last.addDays(shift);
                c.execute(QStringLiteral("INSERT INTO Tbl_Fermi_Macchina (ID_NUM, ID_VELK_TIPO, "
                                         "Ferma_Dal, Giorni_Stop, TOT_Giorni_Stop, Numero_Stop) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                    {unit, type + 1, st.since.isNull() ? QVariant() : QVariant(st.since), days,
                        st.total, st.count});
            }
            // Row r gets operator r + 1 and 30 + 15r minutes, so each unit's rows point at
            // operators 1 to kRowsPerUnit.
            c.execute(
                QStringLiteral("INSERT INTO Tbl_Velkora (ID_MODELLO, Macchina, Modello, "
                               "ID_NUM, Numerazione, ID_VELK_TIPO, Manutenzione_Tipo, "
                               "Frequenza_Sett, Ultima, Prossima, Tempo_Minuti, Operatore, "
                               "ID_OPERATORE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {model, machineOf(model), modelName(model), unit, number, type + 1, kTypes.at(type),
                    double(kWeeks[type]), last, stored, 30 + r * 15,
                    QStringLiteral("Operatore %1").arg(r + 1, 3, 10, QLatin1Char('0')), r + 1});
            const QString code = plan::typeCode(kTypes.at(type));
            if (plan::isNeverPlanned(code))
                continue;
            // Marks start at the week of the last date and repeat every interval to the end. Each
            // mark is made from the cell as it stands, so rows that share a week build on one
            // cell.
            for (int i = ado::weekOfYear(last) + 5; i <= plan::kLastWeekOrdinal; i += kWeeks[type])
                weeks[i] = plan::markedCell(weeks[i], code);
        }
        QVariantList row = {model, machineOf(model), modelName(model), unit, number};
        for (int i = 5; i <= plan::kLastWeekOrdinal; ++i)
            row << (weeks[i].isEmpty() ? QVariant() : QVariant(weeks[i]));
        c.execute(planInsert, row);
    }
}

void seedNotes(ado::Connection &c, const Shape &s)
{
    for (int n = 0; n < s.notes; ++n) {
        const quint32 h = scatter(quint32(n) + 77777);
        // One note in ten is a general note, of no unit.
        const bool general = n % 10 == 9;
        // A general note still draws a unit from h, but stores 0 as its unit and null as its
        // schedule row.
        const int unit = int(h % quint32(s.units())) + 1;
        const int model = general ? 0 : modelOfUnit(s, unit);
        // Note dates fall from the reference day back to 1099 days before it.
        const QDate day = referenceDay().addDays(-int(h % 1100));
        c.execute(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_VELKORA, ID_MODELLO, ID_NUM, "
                                 "ID_OPERATORE, Ultima, Avvisa, NOTE, Tipo_Nota, Tipo_Nota2) "
                                 "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
            {general ? QVariant() : QVariant((unit - 1) * Shape::kRowsPerUnit + 1), model,
                general ? 0 : unit, int(h % quint32(s.staff)) + 1, ado::dateText(day),
                QStringLiteral("Nota %1: sostituita la guarnizione del gruppo %2, verificato il "
                               "serraggio e pulito il filtro dell'unità.")
                    .arg(n + 1)
                    .arg(h % 17),
                kNoteKinds.at(int(h % kNoteKinds.size())),
                kNoteKinds2.at(int((h >> 8) % kNoteKinds2.size()))});
    }
}

void seedCatalogueAndInterventions(ado::Connection &c, const Shape &s)
{
    const auto family
        = [](int f) { return QStringLiteral("Famiglia %1").arg(f, 3, 10, QLatin1Char('0')); };
    const auto item = [](int i) { return QStringLiteral("Ricambio %1 tipo %2").arg(i).arg(i % 7); };
    for (int f = 1; f <= kFamilies; ++f)
        c.execute(QStringLiteral("INSERT INTO Tbl_Ricambi (ID_Ricambi, Ricambi, Unita_Misura) "
                                 "VALUES (?, ?, 'pz')"),
            {f, family(f)});
    for (int i = 1; i <= s.items; ++i)
        c.execute(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_DESCRIZIONE_RICAMBI, "
                                 "ID_Ricambi, Ricambi, Descrizione, Codice, Costo, Giacenza, "
                                 "Scorta) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {i, i % kFamilies + 1, family(i % kFamilies + 1), item(i),
                QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0')), 10.5 + i % 90, 20 + i % 30,
                i % 10});
    for (int k = 1; k <= 20; ++k)
        c.execute(QStringLiteral("INSERT INTO Tbl_Causa_Intervento (Causa_Interv) VALUES (?)"),
            {QStringLiteral("Causa %1").arg(k)});
    for (int r = 0; r < s.interventions; ++r) {
        const quint32 h = scatter(quint32(r) + 4242);
        // Interventions go round the units in turn, while item, date (up to 1499 days back),
        // quantity 1–4, destination and cause come from h.
        const int unit = r % s.units() + 1;
        const int model = modelOfUnit(s, unit);
        const int i = int(h % quint32(s.items)) + 1;
        const int f = i % kFamilies + 1;
        c.execute(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_MODELLO, Macchina, Modello, "
                                 "ID_NUM, Numerazione, ID_DESCRIZIONE_RICAMBI, Descrizione, "
                                 "ID_RICAMBI, Ricambi, Quantita, Destinazione, ID_CAUSA) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {referenceDay().addDays(-int(h % 1500)), model, machineOf(model), modelName(model),
                unit, unitNumber(s, unit), i, item(i), f, family(f), 1 + int(h % 4),
                kDestinations.at(int((h >> 4) % kDestinations.size())), int(h % 20) + 1});
    }
    for (int f = 1; f <= 50; ++f)
        c.execute(QStringLiteral("INSERT INTO Tbl_Fornitori (Fornitore, Nome_Soceta, Tel) "
                                 "VALUES (?, ?, ?)"),
            {QStringLiteral("Fornitore %1").arg(f), QStringLiteral("Società %1 S.p.A.").arg(f),
                QStringLiteral("0000 %1").arg(100000 + f)});
}

void build(const QString &folder, const Shape &s)
{
    // Removing the whole folder first leaves no file of an older build, including its stamp.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    writeSettings(folder);
    database::start(folder);
    {
        // The connection and the one transaction close at the end of this block, before stopLayer.
        // If a seed step throws before commit, nothing is committed and no stamp is written.
        ado::Connection c;
        ado::Transaction tx;
        seedRegistry(c, s);
        seedProcedures(c, s);
        seedSchedule(c, s);
        seedNotes(c, s);
        seedCatalogueAndInterventions(c, s);
        tx.commit();
    }
    ado::stopLayer();
    QFile stamp(QDir(folder).filePath(kStamp));
    stamp.open(QIODevice::WriteOnly);
    stamp.write(stampOf(s));
}

} // namespace

QDate referenceDay()
{
    // A fixed day makes every generated date, and so the plant and its stamp, independent of the
    // day of the build.
    return QDate(2026, 3, 4);
}

QString password()
{
    return QStringLiteral("bench-password");
}

QString keptPlant(const Shape &shape)
{
    // Kept plants live beside the executable, one folder per tag.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(tag(shape));
    QFile stamp(QDir(folder).filePath(kStamp));
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == stampOf(shape))
        return folder;
    // The stamp file is closed before build removes the folder.
    stamp.close();
    QElapsedTimer timer;
    timer.start();
    std::printf("Building the plant of %d schedule rows in %s ...\n", shape.scheduleRows,
        qPrintable(QDir::toNativeSeparators(folder)));
    // Flushing shows the message before a build that can take a long time.
    std::fflush(stdout);
    build(folder, shape);
    std::printf("Plant built in %.1f s\n", timer.elapsed() / 1000.0);
    std::fflush(stdout);
    return folder;
}

void copyPlantTo(const QString &programFolder, const Shape &shape)
{
    const QDir from(keptPlant(shape));
    const QDir to(programFolder);
    for (const QString &file : kFiles) {
        // QFile::copy will not overwrite an existing file, so the old copy is removed first. A
        // failed copy stops the program through qFatal.
        QFile::remove(to.filePath(file));
        if (!QFile::copy(from.filePath(file), to.filePath(file)))
            qFatal("Cannot copy the kept plant's %s", qPrintable(file));
        // Each copy ends up readable and writable by its owner.
        QFile(to.filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    writeSettings(programFolder);
}

} // namespace benchplant
