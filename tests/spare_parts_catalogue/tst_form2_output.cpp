/*
 * Drives the Form2 print and save buttons against a catalogue built fresh for each test, and
 * checks what they produce. It checks the report previews DataReport4, DataReport11 and
 * DataReport17 through the strings each control printed, and the RICAMBI.txt file byte by byte.
 * Each test fills tables through exec and the local add helpers, opens the form with openForm2,
 * and clicks a button inside a ScriptedPromptScope that records message boxes. It then reads the
 * report registry or the fixture folder. init and cleanup bracket every test with a new fixture,
 * previews kept from showing, a fixed screen size and a fixed clock, so dates and the preview
 * rectangle stay stable.
 */
#include "cataloguesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/values.h>
#include <app_shell/workarea.h>
#include <report/document.h>
#include <report/preview.h>
#include <report/report.h>
#include <spare_parts_catalogue/datareport11.h>
#include <spare_parts_catalogue/form2.h>
#include <ui/msgbox.h>

#include <QtTest>

using cataloguesupport::addCategory;
using cataloguesupport::choose;
using spare_parts_catalogue::Form2;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Expected preview rectangle in twips: left at 2655, top at 2200, 15360 - 2655 - 200 = 12505 wide
// and 9959.04 - 2200 + 300 = 8059.04 high, on the 15360 by 11520 screen set in init.
const QRectF kPreviewArea(2655, 2200, 15360 - 2655 - 200, 9959.04 - 2200 + 300);

// Every part gets ID_Ricambi 1, Codice 'C' and Scorta 0, so tests that need a real category
// rewrite ID_Ricambi afterwards. The largest ID_DESCRIZIONE_RICAMBI in the table is returned as
// the new row's id.
int addPart(const QString &category, const QString &description, const QVariant &cost,
    const QVariant &stock, const QString &note = QString())
{
    exec(QStringLiteral("INSERT INTO Tbl_Descrizione_Ricambi (ID_Ricambi, Ricambi, Descrizione, "
                        "Codice, Costo, Giacenza, Scorta, Note) VALUES (1, ?, ?, 'C', ?, ?, 0, ?)"),
        {category, description, cost, stock, note});
    return scalar(QStringLiteral("SELECT max(ID_DESCRIZIONE_RICAMBI) FROM Tbl_Descrizione_Ricambi"))
        .toInt();
}

// Records one use of a part with a fixed date and Quantita 1. The description, category and name
// are stored as given, with no check against Tbl_Descrizione_Ricambi.
void addUse(int description, const QString &category, const QString &name, int model,
    const QString &machine, const QString &modelName, const QString &destination)
{
    exec(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_DESCRIZIONE_RICAMBI, Ricambi, "
                        "Descrizione, ID_MODELLO, Macchina, Modello, Destinazione, Quantita) "
                        "VALUES ('2016-03-01', ?, ?, ?, ?, ?, ?, ?, 1)"),
        {description, category, name, model, machine, modelName, destination});
}

// Opens the form by its registered name in the work area, then hands back the instance the ui
// registry holds.
Form2 &openForm2()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(Form2::Name));
    return ui::form<Form2>();
}

// A file that cannot be opened reads as an empty array, so a missing RICAMBI.txt fails the
// comparisons instead of throwing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expected file bytes are built in code page 1252, so the degree-sign rules compare with what the
// save wrote.
QByteArray cp1252(const QString &text)
{
    return ui::toCodePage1252(text);
}

} // namespace

class TestForm2Output : public QObject
{
    Q_OBJECT

private slots:
    // Order matters only in that the fixture exists before anything reads the database. The fixed
    // clock makes the report date label and the DATA line of the text file predictable.
    void init()
    {
        m_fixture = std::make_unique<cataloguesupport::CatalogueFixture>();
        report::setPreviewsVisible(false);
        ui::screen::setSize(15360, 11520);
        ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(9, 5, 7)));
    }
    // Unloads every report before dropping the fixture, then restores the screen size and clock so
    // the next test starts from the defaults.
    void cleanup()
    {
        report::unloadAll();
        m_fixture.reset();
        ui::screen::reset();
        ado::clock::reset();
    }

    // Rows come out by category, description, stock, then cost. The three "Filtro aria" rows have
    // stocks 4, 4, 8 and costs 3, 2, 1, so they print as 2/4, 3/4, then 1/8. TextBox5 only yields
    // the one non-empty note.
    void partListByCategoryDescriptionStockCost()
    {
        addPart(QStringLiteral("Motore"), QStringLiteral("Pistone"), 1234.5, 2);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro olio"), 9.9, 7, "nota");
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), 3, 4);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), 2, 4);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), 1, 8);
        Form2 &f = openForm2();
        // DataReport4 is expected modeless, parented to frmMain, with no field missing from its
        // source.
        f.Cmd_print_A->click();
        report::Report &r = report::get(QStringLiteral("DataReport4"));
        QCOMPARE(r.caption(), QStringLiteral("RICAMBI"));
        QVERIFY(r.missingFields().isEmpty());
        report::PreviewWindow *preview = r.preview();
        QVERIFY(preview);
        QCOMPARE(preview->parentWidget(), ui::Registry::loaded(QStringLiteral("frmMain")));
        QCOMPARE(preview->showMode(), report::ShowMode::Modeless);
        QCOMPARE(preview->twipGeometry(), kPreviewArea);
        const report::Document &doc = preview->document();
        QCOMPARE(doc.printed("Label1"), QStringList {"LISTA RICAMBI"});
        QCOMPARE(doc.printed("TextBox1"),
            (QStringList {"Filtri", "Filtri", "Filtri", "Filtri", "Motore"}));
        QCOMPARE(doc.printed("TextBox2"),
            (QStringList {"Filtro aria", "Filtro aria", "Filtro aria", "Filtro olio", "Pistone"}));
        QCOMPARE(doc.printed("TextBox3"),
            (QStringList {"€ 2,00", "€ 3,00", "€ 1,00", "€ 9,90", "€ 1.234,50"}));
        QCOMPARE(doc.printed("TextBox4"), (QStringList {"4", "4", "8", "7", "2"}));
        QCOMPARE(doc.printed("TextBox5"), QStringList {"nota"});
        QCOMPARE(doc.printed("Label8").first(), QStringLiteral("Pagina 1 di 1"));
    }

    // The grouped report prints one header per category and one line per distinct detail row.
    // Filtri has 4 rows, so TextBox8 shows 4, TextBox9 sums stocks 7 + 4 + 4 + 1 = 16, and the
    // costs give a minimum of 3,00 and a maximum of 9,90. Function1 counts 2 groups and Function2
    // counts all 5 rows.
    void groupsWithTotals()
    {
        addPart(QStringLiteral("Motore"), QStringLiteral("Pistone"), 1234.5, 2);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro olio"), 9.9, 7);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), 3, 4);
        // Two equal rows: printed once, counted twice.
        addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro aria"), 3, 4);
        addPart(QStringLiteral("Filtri"), QStringLiteral("Cartuccia"), 3, 1);
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        // An empty prompt list proves the group print raised no message box on the way to the
        // preview.
        f.Cmd_Print_Group->click();
        QVERIFY(prompt->shown().isEmpty());
        report::Report &r = report::get(QStringLiteral("DataReport11"));
        QCOMPARE(r.caption(), QStringLiteral("RICAMBI"));
        QVERIFY(r.missingFields().isEmpty());
        QVERIFY(r.layout().grouped());
        report::PreviewWindow *preview = r.preview();
        QVERIFY(preview);
        QCOMPARE(preview->twipGeometry(), kPreviewArea);
        const report::Document &doc = preview->document();
        QCOMPARE(doc.printed("Label5"), QStringList {"LISTA RICAMBI"});
        QCOMPARE(doc.printed("TextBox1"), (QStringList {"Filtri", "Motore"}));
        // Within a category by cost, description, stock.
        QCOMPARE(doc.printed("TextBox2"),
            (QStringList {"Cartuccia", "Filtro aria", "Filtro olio", "Pistone"}));
        QCOMPARE(
            doc.printed("TextBox3"), (QStringList {"€ 3,00", "€ 3,00", "€ 9,90", "€ 1.234,50"}));
        QCOMPARE(doc.printed("TextBox4"), (QStringList {"1", "4", "7", "2"}));
        QCOMPARE(doc.printed("TextBox8"), (QStringList {"4", "1"}));
        QCOMPARE(doc.printed("Label6"), (QStringList {"CONTEGGIO DI", "CONTEGGIO DI"}));
        QCOMPARE(doc.printed("TextBox7"), (QStringList {"Filtri", "Motore"}));
        QCOMPARE(doc.printed("TextBox5"), (QStringList {"€ 3,00", "€ 1.234,50"}));
        QCOMPARE(doc.printed("TextBox6"), (QStringList {"€ 9,90", "€ 1.234,50"}));
        QCOMPARE(doc.printed("TextBox9"), (QStringList {"16", "2"}));
        QCOMPARE(doc.printed("Label12"), QStringList {"CONTEGGIO DI RICAMBI N°"});
        QCOMPARE(doc.printed("Function1"), QStringList {"2"});
        QCOMPARE(doc.printed("Label13"), QStringList {"TOTALE MATERIALI PRESENTI N°"});
        QCOMPARE(doc.printed("Function2"), QStringList {"5"});
    }

    // The lowest and highest costs are numbers, not texts: 10 is above 9,90.
    void groupCostsAreNumbers()
    {
        addPart(QStringLiteral("Filtri"), QStringLiteral("A"), 10, 1);
        addPart(QStringLiteral("Filtri"), QStringLiteral("B"), 9.9, 1);
        // The group source is read directly, without the form. With a single category, its only
        // row holds the minimum and maximum.
        ado::Recordset rs = spare_parts_catalogue::partGroupsSource();
        QCOMPARE(rs.field(QStringLiteral("MinDiCosto")).value().toDouble(), 9.9);
        QCOMPARE(rs.field(QStringLiteral("MaxDiCosto")).value().toDouble(), 10.0);
    }

    // A source that cannot be built is told by its number and description; no preview.
    void groupsSourceFails()
    {
        // With the parts table gone, the group source cannot be built.
        exec(QStringLiteral("DROP TABLE Tbl_Descrizione_Ricambi"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Print_Group->click();
        QCOMPARE(prompt->shown().size(), 1);
        // The error box is shown with button code 0, and its text opens with the error number and
        // a space, the description following.
        QCOMPARE(prompt->last().code, 0);
        QVERIFY2(prompt->last().text.startsWith(QStringLiteral("-2147217865 ")),
            qPrintable(prompt->last().text));
        // Passes whether the report was never created or exists without a preview.
        QVERIFY(!report::exists(QStringLiteral("DataReport11"))
            || !report::get(QStringLiteral("DataReport11")).preview());
    }

    void presenceWithNothingChosen()
    {
        const int olio = addPart(QStringLiteral("Filtri"), QStringLiteral("Filtro olio"), 9.9, 7);
        addUse(olio, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"), 1,
            QStringLiteral("Pressa"), QStringLiteral("P1"), QStringLiteral("Motore"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        // Moves every part to the category just added, so the category list offers "Filtri" with
        // its description.
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET ID_Ricambi = "
                            "(SELECT max(ID_Ricambi) FROM Tbl_Ricambi)"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        f.Cmd_Presence->click();
        QVERIFY(prompt->shown().isEmpty());
        // The first click, with both lists chosen, must produce a preview and no prompt.
        QVERIFY(report::get(QStringLiteral("DataReport17")).preview());

        // Choosing the category again leaves no description chosen; the open preview goes.
        choose(f.List1, QStringLiteral("Filtri"));
        QVERIFY(f.TextID_DESCR_RIC->text().isEmpty());
        f.Cmd_Presence->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non hai selezionato nessuna Ricambio!"));
        QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO NON SELEZIONATA!"));
        // Code 64 is the message box style checked for this prompt. The last check accepts either
        // no report or one whose preview was closed by the category choice.
        QCOMPARE(prompt->last().code, 64);
        QVERIFY(!report::exists(QStringLiteral("DataReport17"))
            || !report::get(QStringLiteral("DataReport17")).preview());
    }

    void presenceOfADescription()
    {
        const int category = addCategory(QStringLiteral("Cuscinetti"), QStringLiteral("pz"));
        const int part = addPart(QStringLiteral("Cuscinetti"), QStringLiteral("6204 ZZ"), 4, 5);
        const int other = addPart(QStringLiteral("Cuscinetti"), QStringLiteral("6205 ZZ"), 4, 5);
        // Points both parts at the new category so both descriptions are listed under it.
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET ID_Ricambi = ?"), {category});
        const QString c = QStringLiteral("Cuscinetti");
        const QString d = QStringLiteral("6204 ZZ");
        addUse(part, c, d, 2, QStringLiteral("Tornio"), QStringLiteral("T2"),
            QStringLiteral("Mandrino"));
        addUse(part, c, d, 1, QStringLiteral("Pressa"), QStringLiteral("P9"),
            QStringLiteral("Motore"));
        // A duplicate of the P9 use. The report prints it once, so four uses of 6204 ZZ give three
        // lines.
        addUse(part, c, d, 1, QStringLiteral("Pressa"), QStringLiteral("P9"),
            QStringLiteral("Motore"));
        addUse(part, c, d, 3, QStringLiteral("Pressa"), QStringLiteral("P1"),
            QStringLiteral("Albero"));
        // A use of the other part, which must not appear in the 6204 ZZ report.
        addUse(other, c, QStringLiteral("6205 ZZ"), 4, QStringLiteral("Fresa"),
            QStringLiteral("F1"), QStringLiteral("Asse"));
        Form2 &f = openForm2();
        choose(f.List1, c);
        choose(f.List2, d);
        ui::ScriptedPromptScope prompt;
        f.Cmd_Presence->click();
        QVERIFY(prompt->shown().isEmpty());
        report::Report &r = report::get(QStringLiteral("DataReport17"));
        QCOMPARE(r.caption(), QStringLiteral("RICAMBI"));
        QVERIFY(r.missingFields().isEmpty());
        report::PreviewWindow *preview = r.preview();
        QVERIFY(preview);
        QCOMPARE(preview->twipGeometry(), kPreviewArea);
        const report::Document &doc = preview->document();
        QCOMPARE(doc.printed("Label2"), QStringList {"12/12/2016 09:05:07"});
        QCOMPARE(doc.printed("Label1"), QStringList {"PRESENZA RICAMBI"});
        QCOMPARE(doc.printed("TextBox1"), QStringList {c});
        QCOMPARE(doc.printed("TextBox9"), QStringList {d});
        // Lines are ordered by machine then model: Pressa P1, Pressa P9, Tornio T2. The
        // destinations follow the same order.
        QCOMPARE(doc.printed("TextBox2"), (QStringList {"Pressa", "Pressa", "Tornio"}));
        QCOMPARE(doc.printed("TextBox3"), (QStringList {"P1", "P9", "T2"}));
        QCOMPARE(doc.printed("TextBox4"), (QStringList {"Albero", "Motore", "Mandrino"}));
    }

    // A part with no use still gives a preview with its title but no detail line.
    void presenceNeverFitted()
    {
        const int category = addCategory(QStringLiteral("Cuscinetti"), QStringLiteral("pz"));
        addPart(QStringLiteral("Cuscinetti"), QStringLiteral("6204 ZZ"), 4, 5);
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET ID_Ricambi = ?"), {category});
        Form2 &f = openForm2();
        choose(f.List1, QStringLiteral("Cuscinetti"));
        choose(f.List2, QStringLiteral("6204 ZZ"));
        f.Cmd_Presence->click();
        report::PreviewWindow *preview = report::get(QStringLiteral("DataReport17")).preview();
        QVERIFY(preview);
        QCOMPARE(preview->document().printed("Label1"), QStringList {"PRESENZA RICAMBI"});
        QVERIFY(preview->document().printed("TextBox1").isEmpty());
    }

    // Kept as it was: a presence print that fails ends without a word.
    void presenceFailsSilently()
    {
        const int category = addCategory(QStringLiteral("Cuscinetti"), QStringLiteral("pz"));
        addPart(QStringLiteral("Cuscinetti"), QStringLiteral("6204 ZZ"), 4, 5);
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET ID_Ricambi = ?"), {category});
        Form2 &f = openForm2();
        choose(f.List1, QStringLiteral("Cuscinetti"));
        choose(f.List2, QStringLiteral("6204 ZZ"));
        // The table is dropped only after both lists are filled, so the choices are made before
        // the print fails.
        exec(QStringLiteral("DROP TABLE Tbl_Ricerca"));
        ui::ScriptedPromptScope prompt;
        f.Cmd_Presence->click();
        QVERIFY(prompt->shown().isEmpty());
        QVERIFY(!report::exists(QStringLiteral("DataReport17"))
            || !report::get(QStringLiteral("DataReport17")).preview());
    }

    // Expected layout: the date line, a blank line, the header, a blank line, then one line per
    // part. A part line holds the cost without a currency sign, two tabs, the category padded to
    // 53 characters (10 letters plus 43 spaces), the description, a tab and the stock in spaces. A
    // blank line, a rule of 31 degree signs, the total line and another rule close the file.
    void textFile()
    {
        addPart(QStringLiteral("Cuscinetti"), QStringLiteral("6204 ZZ"), 1234.5, 5);
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        uisupport::OpenedFiles opened;
        f.Cmd_Save_txt->click();
        const QString path = m_fixture->folder->file(QStringLiteral("RICAMBI.txt"));
        const QByteArray degrees = cp1252(QString(31, QChar(0x00B0)));
        const QByteArray expected = "DATA 12/12/2016\r\n\r\n"
                                    "COSTO\t\tRICAMBI\t\t\t\t\t\tDESCRIZIONE\tGIACENZA\r\n\r\n"
                                    "1.234,50\t\tCuscinetti"
            + QByteArray(43, ' ') + "6204 ZZ\t 5 \r\n\r\n" + degrees
            + "\r\nTOTALE RICAMBI PRESENTI  1 \r\n" + degrees + "\r\n\r\n";
        QCOMPARE(fileBytes(path), expected);
        QCOMPARE(prompt->shown().size(), 1);
        // The prompt names the saved folder in native separators after cleanPath. Its title is
        // only checked at both ends.
        QCOMPARE(prompt->last().text,
            QStringLiteral("Il File 'RICAMBI.txt' che verrà aperto automaticamente dopo il Click, "
                           "è stato salvato in:  ")
                + QDir::toNativeSeparators(QDir::cleanPath(m_fixture->folder->path())));
        QCOMPARE(prompt->last().code, 64);
        QVERIFY(prompt->last().title.startsWith(QStringLiteral("RICAMBI -")));
        QVERIFY(prompt->last().title.endsWith(QLatin1Char('-')));
        // The file is handed once to the opener, which OpenedFiles records instead of launching.
        QCOMPARE(opened.paths(), QStringList {path});
    }

    // The category fill, the order by category then cost, and the figures as written.
    void textFileLines_data()
    {
        // Traced widths before the description: an empty name gives 50 spaces, 3 letters reach 53,
        // 17 reach 52, 29 reach 46 and 37 reach 39. 38 letters still get 2 spaces, and 40 get
        // none. The stock takes a leading space for 0 and positive values, while -3 puts its sign
        // in that place.
        QTest::addColumn<QString>("category");
        QTest::addColumn<QVariant>("stock");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty name")
            << QString() << QVariant(0) << QByteArray("2,00\t\t" + QByteArray(50, ' ') + "X\t 0 ");
        QTest::newRow("3 characters")
            << "abc" << QVariant(12) << QByteArray("2,00\t\tabc" + QByteArray(50, ' ') + "X\t 12 ");
        QTest::newRow("17 characters")
            << QString(17, 'a') << QVariant(-3)
            << QByteArray("2,00\t\t" + QByteArray(17, 'a') + QByteArray(35, ' ') + "X\t-3 ");
        QTest::newRow("29 characters")
            << QString(29, 'a') << QVariant(1)
            << QByteArray("2,00\t\t" + QByteArray(29, 'a') + QByteArray(17, ' ') + "X\t 1 ");
        QTest::newRow("37 characters")
            << QString(37, 'a') << QVariant(1)
            << QByteArray("2,00\t\t" + QByteArray(37, 'a') + QByteArray(2, ' ') + "X\t 1 ");
        QTest::newRow("38 characters")
            << QString(38, 'a') << QVariant(1)
            << QByteArray("2,00\t\t" + QByteArray(38, 'a') + QByteArray(2, ' ') + "X\t 1 ");
        QTest::newRow("40 characters") << QString(40, 'a') << QVariant(1)
                                       << QByteArray("2,00\t\t" + QByteArray(40, 'a') + "X\t 1 ");
    }
    void textFileLines()
    {
        QFETCH(QString, category);
        QFETCH(QVariant, stock);
        QFETCH(QByteArray, line);
        // Each row holds a single part costing 2 with description "X", so the only variables are
        // the category and the stock.
        addPart(category, QStringLiteral("X"), 2, stock);
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        uisupport::OpenedFiles opened;
        f.Cmd_Save_txt->click();
        const QList<QByteArray> lines
            = fileBytes(m_fixture->folder->file(QStringLiteral("RICAMBI.txt"))).split('\n');
        // Index 4 is the first part line, after the date, blank, header and blank lines. Splitting
        // on '\n' leaves the '\r' at its end.
        QCOMPARE(lines.at(4), line + '\r');
    }

    void textFileOrder()
    {
        addPart(QStringLiteral("Motore"), QStringLiteral("M"), 1, 1);
        addPart(QStringLiteral("Filtri"), QStringLiteral("B"), 20, 1);
        addPart(QStringLiteral("Filtri"), QStringLiteral("A"), 3.5, 1);
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        uisupport::OpenedFiles opened;
        f.Cmd_Save_txt->click();
        const QList<QByteArray> lines
            = fileBytes(m_fixture->folder->file(QStringLiteral("RICAMBI.txt"))).split('\n');
        QVERIFY(lines.at(4).startsWith("3,50\t\tFiltri"));
        QVERIFY(lines.at(5).startsWith("20,00\t\tFiltri"));
        QVERIFY(lines.at(6).startsWith("1,00\t\tMotore"));
        QCOMPARE(lines.at(9), QByteArray("TOTALE RICAMBI PRESENTI  3 \r"));
    }

    // With no parts, an extra blank line follows the header, and the total line carries no count.
    // The file is still opened once.
    void textFileOfAnEmptyCatalogue()
    {
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        uisupport::OpenedFiles opened;
        f.Cmd_Save_txt->click();
        const QByteArray degrees = cp1252(QString(31, QChar(0x00B0)));
        QCOMPARE(fileBytes(m_fixture->folder->file(QStringLiteral("RICAMBI.txt"))),
            "DATA 12/12/2016\r\n\r\nCOSTO\t\tRICAMBI\t\t\t\t\t\tDESCRIZIONE\tGIACENZA\r\n\r\n\r\n"
                + degrees + "\r\nTOTALE RICAMBI PRESENTI \r\n" + degrees + "\r\n\r\n");
        QCOMPARE(opened.paths().size(), 1);
    }

private:
    // Created in init and dropped in cleanup. Its folder is where RICAMBI.txt is looked for.
    std::unique_ptr<cataloguesupport::CatalogueFixture> m_fixture;
};

QTEST_MAIN(TestForm2Output)
#include "tst_form2_output.moc"
