#include "locksupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <ado/collation.h>
#include <ado/error.h>
#include <ado/values.h>
#include <app_shell/datehelp.h>
#include <app_shell/frmmain.h>
#include <app_shell/product.h>
#include <app_shell/schemaadditions.h>
#include <app_shell/startup.h>
#include <app_shell/windows.h>
#include <app_shell/workarea.h>
#include <database/database.h>
#include <database/schema.h>
#include <ui/geometry.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

using app_shell::frmMain;
using testsupport::exec;
using testsupport::ProgramFolder;
using testsupport::scalar;

namespace {

// A task window standing in under its name; it notes its unloading.
class StandIn : public ui::Window
{
public:
    // Starts at a size and place unlike the work area's, so a test can tell that opening through
    // the menu moved and sized it.
    explicit StandIn(const QString &name)
        : ui::Window(name)
    {
        move(0, 0, 3000, 2000);
    }
    static inline QStringList unloaded;

protected:
    // Records the name when the window is unloaded, so a test sees both which windows closed and
    // the order they closed in.
    void Form_Unload() override { unloaded << name(); }
};

// The main window with an about window whose showing raises the given error; 0 stands for
// an error that carries no number.
class MainWithFailingAbout : public frmMain
{
public:
    // Set by a test before app_shell::Main runs and read only when the about window is shown;
    // static because the registry builds the window through a factory that takes no arguments.
    static inline long number = 0;

protected:
    // Throws instead of showing anything. A zero number throws a plain std::runtime_error, which
    // loadErrorRule expects to be shown under ado::err::Unavailable; any other number throws an
    // ado::Error carrying that number.
    void ShowAboutWindow() override
    {
        if (number == 0)
            throw std::runtime_error("Errore di prova");
        throw ado::Error(number, QStringLiteral("Errore di prova"));
    }
};

// A main window that cannot even be made: nothing of its load step runs.
class MainFailingToBuild : public frmMain
{
public:
    // Throwing from the constructor makes the registry's factory fail before the window exists, so
    // the error arrives outside the load step's own handling and Main must report it and return
    // false.
    MainFailingToBuild() { throw std::runtime_error("Errore imprevisto"); }
};

// Where no main window is loaded yet, this builds one and so runs its load step; several tests
// rely on that to start without app_shell::Main.
frmMain &mainWindow()
{
    return ui::form<frmMain>();
}

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every line gets its own CRLF, the last included: {"a", ""} gives "a\r\n\r\n", as the text files
// are written.
QByteArray crlfJoined(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// A line of 31 identical bytes that the expected text files put between their closing lines.
const QByteArray kDegrees(31, '\xb0');

// The instructions shared by the info file and the date-format error file, held as single-byte
// text because both files are compared byte for byte.
const QByteArray kInstructions
    = "dal menu avvio (o start) di Windows, selezionare l'opzione \x93"
      "Impostazioni\x94"
      " e, successivamente, \x93"
      "Pannello di Controllo\x94"
      " (se si usa Windows XP, \xe8"
      " possibile che quest'ultima opzione sia compresa nel menu di avvio, senza scelte "
      "intermedie); tra le diverse voci del Pannello di Controllo cercare \x93"
      "Opzioni Internazionali\x94"
      " o \x93"
      "Opzioni Internazionali e della Lingua\x94"
      " e fare doppio Click su questa voce; selezionate l 'area; Personalizza; selezionate l "
      "'area Data, e inserire i seguenti formati: formato data breve: gg/MM/aaaa separatore "
      "data: / formato data estesa: gggg g MMMM aaaa attivare la variazione impostata cliccando "
      "su  \x93"
      "applica\x94"
      " e premere \x93"
      "OK\x94"
      " riavviare il computer per essere sicuri che il sistema recepisca la modifica e il "
      "problema dovrebbe essere risolto.";

// Turns the shell's string constants into single-byte text so they can be joined with the other
// bytes of an expected file.
QByteArray latin1(const QString &text)
{
    return text.toLatin1();
}

// A table definition of the project without some of its columns: an older database.
QString definitionWithout(const QString &table, const QStringList &columns)
{
    // Rebuilds a table's CREATE statement without the named columns, so a database made from it
    // looks as it did before those columns were added.
    QStringList kept;
    // The first word of each trimmed line is taken as the column name: "  Images TEXT," drops when
    // Images is listed, while the "CREATE TABLE" line and the closing parenthesis never match a
    // column and are kept.
    for (const QString &line : database::Schema::instance().createTable(table).split('\n')) {
        const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (!columns.contains(first))
            kept << line;
    }
    // Example: when the last column is dropped, "Note TEXT,\n)" is left behind and the replacement
    // turns it into "Note TEXT\n)".
    QString sql = kept.join(QLatin1Char('\n'));
    // The last column kept may now carry the comma of a removed one.
    sql.replace(QRegularExpression(QStringLiteral(",\\s*\\)\\s*;?\\s*$")), QStringLiteral("\n)"));
    return sql;
}

QStringList columnsOf(const QString &table)
{
    // WHERE 0 returns no rows, but the recordset still has every field, in the table's own order.
    ado::Recordset rs
        = ado::Recordset::query(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(table));
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    return names;
}

// The names of a table's own indexes, in order.
QString indexesOf(const QString &table)
{
    // Indexes with NULL sql are the ones SQLite makes by itself for UNIQUE and PRIMARY KEY
    // constraints, so only declared indexes are listed, joined with commas. A table with none
    // gives a null value, which reads as an empty string.
    return scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                 "WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL "
                                 "ORDER BY name)"),
        {table})
        .toString();
}

QString ricercaIndexes()
{
    return indexesOf(QStringLiteral("Tbl_Ricerca"));
}

// The schedule's and the stop table's indexes, as the schema gives them.
void checkScheduleIndexes()
{
    // These exact names show that the schema's indexes on both tables exist and that no others
    // were added.
    QCOMPARE(indexesOf(QStringLiteral("Tbl_Velkora")),
        QStringLiteral("Idx_Velkora_Prossima,Idx_Velkora_Unit"));
    QCOMPARE(indexesOf(QStringLiteral("Tbl_Fermi_Macchina")), QStringLiteral("Idx_Fermi_Unit"));
}

// The notes' indexes, as the schema gives them.
void checkNoteIndexes()
{
    QCOMPARE(indexesOf(QStringLiteral("Tbl_Velkora_Note")),
        QStringLiteral("Idx_Note_Date,Idx_Note_Tipo,Idx_Note_Tipo2,Idx_Note_Unit"));
}

// Builds the indexes in the program's collation again on a handle of its own, as a system
// whose ICU ordered every text the other way round would have; a version given is recorded
// as that system's.
void buildIndexesInTheReverseOrder(const QString &path, std::optional<qint32> version)
{
    // Uses its own connection, apart from the program's, so the program's registered collation is
    // not the one used for the rebuild.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = testsupport::kTestPassword.toUtf8();
    // The file is keyed, so the connection must be given the test password before any statement
    // can read it.
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_create_collation(db, "VELKORA_CI", SQLITE_UTF8, nullptr,
        [](void *, int na, const void *a, int nb, const void *b) {
            return ado::compareText(QString::fromUtf8(static_cast<const char *>(b), nb),
                QString::fromUtf8(static_cast<const char *>(a), na));
        });
    QByteArray sql = "REINDEX VELKORA_CI;";
    if (version)
        sql += "PRAGMA user_version = " + QByteArray::number(*version) + ";";
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // The handle is closed before the check, so a failing statement does not leave the file held
    // open for the steps that follow.
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
}

// Each row's first column as text, in the order the query returns the rows; parameters are bound
// in turn.
QStringList firstColumn(const QString &sql, const QVariantList &params = {})
{
    QStringList values;
    for (ado::Recordset rs = ado::Recordset::query(sql, params); !rs.eof(); rs.moveNext())
        values << rs.field(0).text();
    return values;
}

// The notes' classifications and dates as lists read through their indexes give them, and
// the notes each classification finds through its index, against the same read from the
// table and sorted.
struct NotesThroughTheirIndexes
{
    // Note classifications in the order the query returns them.
    QStringList kinds;
    // Note dates in the order the date query returns them.
    QStringList dates;
    // For each classification in kinds, the notes an equality lookup finds for its upper-case
    // form.
    QStringList found;
    // The defaulted comparison lets a whole reading be compared at once, both through the indexes
    // and around them.
    bool operator==(const NotesThroughTheirIndexes &) const = default;

    // INDEXED BY makes SQLite use the named index, so the rows and lookups follow whatever order
    // that index holds. NOT INDEXED forces a scan and a sort in the current collation, which gives
    // the true order to compare against.
    static NotesThroughTheirIndexes read(bool indexed)
    {
        const QString kindIndex
            = indexed ? QStringLiteral("INDEXED BY Idx_Note_Tipo") : QStringLiteral("NOT INDEXED");
        const QString dateIndex
            = indexed ? QStringLiteral("INDEXED BY Idx_Note_Date") : QStringLiteral("NOT INDEXED");
        NotesThroughTheirIndexes notes;
        notes.kinds = firstColumn(
            QStringLiteral("SELECT Tipo_Nota FROM Tbl_Velkora_Note %1 ORDER BY Tipo_Nota")
                .arg(kindIndex));
        // Dates are stored as dd/MM/yyyy, so substr 7,4 is the year and substr 4,2 is the month.
        // For "05/02/2016" that gives 2016 and 02; the whole string and then ID settle any
        // remaining ties.
        notes.dates = firstColumn(
            QStringLiteral("SELECT Ultima FROM Tbl_Velkora_Note %1 ORDER BY substr(Ultima, 7, 4) "
                           "DESC, substr(Ultima, 4, 2) DESC, Ultima DESC, ID")
                .arg(dateIndex));
        // Looking up the upper-case form finds a note only when the index compares without regard
        // to case and its entries are in the order the lookup expects. Against reversed entries
        // the search can miss, which the test then sees.
        for (const QString &kind : notes.kinds)
            notes.found << firstColumn(
                QStringLiteral("SELECT NOTE FROM Tbl_Velkora_Note %1 WHERE Tipo_Nota = ?")
                    .arg(kindIndex),
                {kind.toUpper()});
        return notes;
    }
};

// Adds one machine assignment; the start-up seeding makes one maintenance sheet from each such
// row.
void addAssignment(
    int model, int type, const QString &machine, const QString &modelName, const QString &typeName)
{
    exec(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO, ID_VELK_TIPO, Macchina, Modello, "
                        "Manutenzione_Tipo) VALUES (?, ?, ?, ?, ?)"),
        {model, type, machine, modelName, typeName});
}

} // namespace

class TestAppShell : public QObject
{
    Q_OBJECT

private slots:
    // Registering the real windows last lets a test replace any of them afterwards with
    // registerWindow, since a later registration of the same name takes its place.
    void init()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        StandIn::unloaded.clear();
        // Every expected geometry in the tests assumes this screen size, with the main window
        // filling it.
        ui::screen::setSize(15360, 11520);
        ado::clock::set(QDateTime(QDate(2016, 3, 5), QTime(9, 7, 5)));
        m_ended = 0;
        // Ending the program only counts here, so a close or an exit can be checked without
        // leaving the test runner.
        app_shell::setProgramEnd([this] { ++m_ended; });
        app_shell::registerWindows();
    }
    // Undoes what init set, so no window, hook, screen size or clock carries over into the next
    // test or outlives the run.
    void cleanup()
    {
        ui::Registry::reset();
        uisupport::flushDeletes();
        app_shell::setProgramEnd(nullptr);
        ui::screen::reset();
        ado::clock::reset();
    }

    // Start-up
    void positionsOnTheScreen_data();
    void positionsOnTheScreen();
    void menuIsStacked();
    void startTimeText();
    void loadErrorRule_data();
    void loadErrorRule();
    void errorOutsideTheLoadRule();
    void missingPassword();
    void unreadableDatabase_data();
    void unreadableDatabase();
    void lockedDatabaseAtStartUp_data();
    void lockedDatabaseAtStartUp();
    void startWhileAnotherProgramWrites();

    // Schema additions
    void upToDateDatabaseIsLeftAlone();
    void olderDatabaseIsBroughtUpToDate();
    void emptyAssignmentsSeedNothing();
    void refusedSheetIsSkippedAndTheSeedingGoesOn();
    void indexesBuiltInAnotherTextOrderAreRebuilt_data();
    void indexesBuiltInAnotherTextOrderAreRebuilt();

    // Run register
    void closingWritesTheRegister_data();
    void closingWritesTheRegister();
    void everyCloseRecomputesEveryRow();
    void closingWithoutStartTime();
    void exitWritesNoRow();

    // Menu
    void menuEntry_data();
    void menuEntry();
    void menuEntryOfAnUnbuiltWindow();
    void workAreaPlacement();
    void hoverUnderlinesOneEntry();
    void logoShowsWholeBesideItsCaption_data();
    void logoShowsWholeBesideItsCaption();

    // Clock line
    void clockLine_data();
    void clockLine();

    // Text files
    void userGuide();
    void infoFile();
    void dateFormatErrorFile();
    void unwritableTextFile_data();
    void unwritableTextFile();

private:
    // How many times the program-end hook ran during the current test.
    int m_ended = 0;
};

// ---------------------------------------------------------------------------------------------
// Start-up

void TestAppShell::positionsOnTheScreen_data()
{
    // Geometry is compared in the ui layer's units on the 15360 x 11520 screen that init sets.
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    QTest::newRow("Image2") << "Image2" << 0.0 << 9959.04 << 25660.416 << 1095.0;
    QTest::newRow("Image1") << "Image1" << 291.84 << 6480.0 << 1500.0 << 1350.0;
    QTest::newRow("Image6") << "Image6" << 1171.968 << 7200.0 << 1020.0 << 1020.0;
    QTest::newRow("Label3") << "Label3" << 1026.048 << 7920.0 << 1065.0 << 240.0;
    QTest::newRow("Label1") << "Label1" << 0.0 << 10252.8 << 10335.0 << 255.0;
    // The panel ends where the band begins.
    QTest::newRow("PicMenu") << "PicMenu" << 0.0 << 1680.0 << 2655.0 << 9959.04 - 1680;
    QTest::newRow("Lbl_Procedure") << "Lbl_Procedure" << 0.0 << 1080.0 << 1140.0 << 225.0;
    QTest::newRow("Lbl_Time") << "Lbl_Time" << 3360.0 << 1080.0 << 4695.0 << 255.0;
}

// The main window must fill the screen first, because every control position below depends on the
// screen's size.
void TestAppShell::positionsOnTheScreen()
{
    QFETCH(QString, control);
    ProgramFolder folder;
    frmMain &main = mainWindow();
    QCOMPARE(main.left(), 0.0);
    QCOMPARE(main.top(), 0.0);
    QCOMPARE(main.width(), 15360.0);
    QCOMPARE(main.height(), 11520.0);
    const ui::TwipRect r = ui::geometry(main.control(control));
    QTEST(r.left, "left");
    QTEST(r.top, "top");
    QTEST(r.width, "width");
    QTEST(r.height, "height");
    QCOMPARE(ui::backColor(main.PicMenu), QColor(255, 255, 255));
}

// The entries stand 510 apart except for the three steps from 4200 to 5820, which are 540; the
// thirteen tops give that order.
void TestAppShell::menuIsStacked()
{
    ProgramFolder folder;
    frmMain &main = mainWindow();
    QList<double> tops;
    for (ui::Label *entry : main.menuEntries())
        tops << ui::geometry(entry).top;
    const QList<double> expected
        = {120, 630, 1140, 1650, 2160, 2670, 3180, 3690, 4200, 4740, 5280, 5820, 6330};
    QCOMPARE(tops, expected);
    QCOMPARE(ui::geometry(main.lblExit).left, 2040.0);
    QCOMPARE(ui::geometry(main.lblExit).width, 540.0);
    QCOMPARE(ui::geometry(main.Img_Indicatore).left, 2570.0);
    // The pointer beside the entries stays hidden until a menu entry is chosen.
    QVERIFY(!main.Img_Indicatore->isVisibleTo(main.PicMenu));
    QCOMPARE(main.caption(), app_shell::kProductBanner);
    QVERIFY(main.caption().startsWith(QStringLiteral("VELKORA © ")));
    // The pictures travel inside the program.
    for (ui::PictureBox *picture :
        {main.Image1, main.Image2, main.Image4, main.Image6, main.Img_Indicatore})
        QVERIFY2(picture->hasPicture(), qPrintable(picture->objectName()));
    QCOMPARE(main.Img_Indicatore->pictureSize(), QSize(10, 14));
    QCOMPARE(main.Image6->pictureSize(), QSize(28, 28));
    QVERIFY(main.lblMacc->cursor().shape() == Qt::BitmapCursor);
}

// The start time is written as day/month/year, two spaces, then hour.minute.second with no zero
// padding: 09:07:05 on 5 March 2016 becomes "5/3/2016  9.7.5".
void TestAppShell::startTimeText()
{
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    QVERIFY(main.isVisible());
    QCOMPARE(main.Txt_Apertura->text(), QStringLiteral("5/3/2016  9.7.5"));
    QVERIFY(main.Txt_Apertura->isHidden());
    QCOMPARE(main.Txt_Form7->text(), QStringLiteral("0"));
    // The workload line is not there yet; the about window stands in the work area.
    QCOMPARE(main.Label1->caption(), QStringLiteral("Label1"));
    QVERIFY(ui::Registry::loaded(QStringLiteral("frmAbout"))->isVisible());
}

// Errors 94, 6160 and 7005 raised by the about window are passed over in silence; any other error,
// or one with no number, is shown.
void TestAppShell::loadErrorRule_data()
{
    QTest::addColumn<long>("number");
    QTest::addColumn<bool>("passedOver");
    QTest::newRow("94") << 94L << true;
    QTest::newRow("6160") << 6160L << true;
    QTest::newRow("7005") << 7005L << true;
    QTest::newRow("3021") << 3021L << false;
    QTest::newRow("no such table") << ado::err::NoSuchTable << false;
    QTest::newRow("no number") << 0L << false;
}

// The failing main window replaces the real one after init, so Main builds it and its about step
// throws with the number of this row.
void TestAppShell::loadErrorRule()
{
    QFETCH(long, number);
    QFETCH(bool, passedOver);
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    MainWithFailingAbout::number = number;
    ui::Registry::registerWindow(
        QStringLiteral("frmMain"), [] { return new MainWithFailingAbout; });

    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    QVERIFY(main.isVisible());
    // When the error is passed over, the load step goes on and the start time is still written;
    // when it is shown, the steps after it are skipped, leaving the start time empty and Label1
    // untouched.
    if (passedOver) {
        QCOMPARE(prompt->shown().size(), 0);
        QCOMPARE(main.Txt_Apertura->text(), QStringLiteral("5/3/2016  9.7.5"));
    } else {
        QCOMPARE(prompt->shown().size(), 1);
        // An error without a number is shown under ado::err::Unavailable, followed by its text.
        const long shownNumber = number == 0 ? ado::err::Unavailable : number;
        QCOMPARE(
            prompt->last().text, QString::number(shownNumber) + QStringLiteral(" Errore di prova"));
        QCOMPARE(prompt->last().code, 0);
        QCOMPARE(prompt->last().title, ui::kAppTitle);
        QCOMPARE(main.Txt_Apertura->text(), QString());
        QCOMPARE(main.Label1->caption(), QStringLiteral("Label1"));
    }
    // The steps before the failing one ran.
    QCOMPARE(ui::geometry(main.lblExit).top, 6330.0);
}

// A failure while the main window is being built reaches Main itself: it shows the bare message
// with code 0 and returns false.
void TestAppShell::errorOutsideTheLoadRule()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    ui::Registry::registerWindow(QStringLiteral("frmMain"), [] { return new MainFailingToBuild; });
    QVERIFY(!app_shell::Main());
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Errore imprevisto"));
    QCOMPARE(prompt->last().code, 0);
}

// This folder gives startDatabase no password: it reports this once and returns false, creating
// neither database file.
void TestAppShell::missingPassword()
{
    ProgramFolder folder(false, false);
    ui::ScriptedPromptScope prompt;
    QVERIFY(!app_shell::startDatabase(folder.path()));
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, database::missingPasswordMessage());
    QCOMPARE(prompt->last().code, 0);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Velkora.mdb"))));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("RPT_Velkora.mdb"))));
}

// Each row names how the main database file is spoiled and the error number that must open the
// message.
void TestAppShell::unreadableDatabase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<long>("number");
    QTest::newRow("wrong password") << "wrong password" << ado::err::WrongPassword;
    QTest::newRow("not a database") << "not a database" << ado::err::WrongPassword;
    QTest::newRow("zero length") << "zero length" << ado::err::Unavailable;
    QTest::newRow("empty database") << "empty database" << ado::err::Unavailable;
    QTest::newRow("truncated") << "truncated" << ado::err::Unavailable;
    QTest::newRow("folder in its place") << "folder" << ado::err::Unavailable;
    QTest::newRow("plain database") << "plain database" << ado::err::WrongPassword;
    QTest::newRow("unreadable") << "unreadable" << ado::err::Unavailable;
}

// A Velkora.mdb that cannot be opened at all is reported once and the program ends, as it
// does without a password: a main window over a database it cannot read would show empty
// lists, which a user could take for a database that lost its data.
void TestAppShell::unreadableDatabase()
{
    // A few rows are written first, so the file holds data that must come through the failed start
    // unchanged.
    QFETCH(QString, file);
    QFETCH(long, number);
    ProgramFolder folder;
    exec(QStringLiteral("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse'), ('Torni')"));
    // The layer is stopped before the file is touched, so no open handle stands between the test
    // and the bytes it rewrites.
    ado::stopLayer();
    // The report database is removed; checking the folder's listing afterwards then shows that the
    // failed start made no new file.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("RPT_Velkora.mdb"))));
    const QString path = folder.file(QStringLiteral("Velkora.mdb"));
    // A password with a quote in it, so the check that the message never repeats a password also
    // covers quoting.
    const QString password = QStringLiteral("altra'chiave");
    const auto rewrite = [&](const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    };
    if (file == QLatin1String("wrong password")) {
        folder.writeSettings(password);
    } else if (file == QLatin1String("empty database")) {
        // Keyed with the right password, but every table it had is gone.
        QVERIFY(QFile::remove(path));
        ado::startLayer(folder.path(), testsupport::kTestPassword);
        // Keyed with the right password, so it opens, but with no tables left in it.
        ado::createDatabaseFile(ado::Db::Main,
            {QStringLiteral("CREATE TABLE Tbl_Reparto (ID_Reparto INTEGER)"),
                QStringLiteral("DROP TABLE Tbl_Reparto")});
        ado::stopLayer();
    } else if (file == QLatin1String("truncated")) {
        // Cut short as a copy broken off half-way leaves it.
        const QByteArray whole = fileBytes(path);
        rewrite(whole.left(whole.size() / 2));
    } else if (file == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    } else if (file == QLatin1String("plain database")) {
        // A database of the right shape, written without the key.
        QVERIFY(QFile::remove(path));
        // Written with the report layer, which uses no key, so it is a valid database the keyed
        // start cannot open.
        ado::startReportFileLayer(path);
        ado::createDatabaseFile(ado::Db::Report,
            {QStringLiteral("CREATE TABLE Tbl_Reparto (ID_Reparto INTEGER, Reparto TEXT)"),
                QStringLiteral("INSERT INTO Tbl_Reparto VALUES (1, 'Presse')")});
        ado::stopLayer();
    } else if (file == QLatin1String("unreadable")) {
        // With every permission removed the file cannot be opened, unless the tests run with
        // rights that read it anyway, in which case the row is skipped.
        QVERIFY(QFile::setPermissions(path, {}));
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("the tests run with rights that read any file");
    } else {
        // "not a database" is 8192 bytes of 'x'; "zero length" leaves the file empty.
        rewrite(file == QLatin1String("not a database") ? QByteArray(8192, 'x') : QByteArray());
    }
    // Snapshots of the file's bytes and of the folder's listing, to prove that the failed start
    // wrote nothing and made nothing.
    const QByteArray before = fileBytes(path);
    const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    ui::ScriptedPromptScope prompt;
    QVERIFY(!app_shell::startDatabase(folder.path()));
    QCOMPARE(prompt->shown().size(), 1);
    // The message begins with the error number followed by a space; more than twelve characters
    // shows that a text follows the number.
    QCOMPARE(prompt->last().text.section(QLatin1Char(' '), 0, 0), QString::number(number));
    QVERIFY(prompt->last().text.size() > 12);
    QCOMPARE(prompt->last().code, int(ui::vbOKOnly));
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QVERIFY(!prompt->last().text.contains(password));
    QVERIFY(!prompt->last().text.contains(testsupport::kTestPassword));

    // Nothing was written into the file or made beside it.
    ado::stopLayer();
    // Permissions are restored so the file can be read for the comparison and the folder can be
    // removed afterwards.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
}

void TestAppShell::lockedDatabaseAtStartUp_data()
{
    QTest::addColumn<bool>("released");
    QTest::newRow("released while the start waits") << true;
    QTest::newRow("held beyond the wait") << false;
}

// Another program holding Velkora.mdb at start-up is waited for as any statement waits for
// it; a lock still held when the wait is over is told as a database in use.
void TestAppShell::lockedDatabaseAtStartUp()
{
    // The other program takes the file's lock before the start. In the released row it gives the
    // lock up after one second, inside the start's wait; in the other row it holds the lock until
    // the start has given up.
    QFETCH(bool, released);
    ProgramFolder folder;
    ado::stopLayer();
    const QString path = folder.file(QStringLiteral("Velkora.mdb"));
    const QByteArray before = fileBytes(path);
    locksupport::OtherProgram other(path, testsupport::kTestPassword);
    QVERIFY(other.lock());
    if (released)
        other.releaseAfter(std::chrono::milliseconds(1000));

    ui::ScriptedPromptScope prompt;
    const bool started = app_shell::startDatabase(folder.path());
    // The other program's thread is joined before any check, so a failing check does not leave it
    // holding the lock.
    other.join();
    other.release();
    if (released) {
        QVERIFY(started);
        QCOMPARE(prompt->shown().size(), 0);
        // Nine maintenance types show that the start ran through to the end once the lock was
        // released.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Velk_Tipo")).toInt(), 9);
        return;
    }
    QVERIFY(!started);
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("-2147467259 Il database è bloccato da un'altra operazione o da un altro "
                       "programma. Riprovare più tardi."));
    ado::stopLayer();
    // A start refused because the file is locked writes nothing into it.
    QCOMPARE(fileBytes(path), before);
}

// A start with no assignment has no sheet to seed: another program in the middle of a write
// does not hold it up, and finishes its write once the start is done.
void TestAppShell::startWhileAnotherProgramWrites()
{
    ProgramFolder folder;
    // A wait far longer than any start: a start that waits for the lock cannot pass for one
    // that does not.
    constexpr int timeout = 30000;
    // The wait applies to the test's own connection, giving 30 seconds against the other program's
    // open write.
    exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout));
    // With no assignments the start has no sheets to seed, so it has nothing to write while the
    // other program's write is open.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Assegna_M")).toInt(), 0);
    locksupport::OtherProgram other(
        folder.file(QStringLiteral("Velkora.mdb")), testsupport::kTestPassword);
    QVERIFY(other.beginWrite("INSERT INTO Tbl_Reparto (Reparto) VALUES ('Presse')"));

    ui::ScriptedPromptScope prompt;
    QElapsedTimer timer;
    timer.start();
    mainWindow();
    const qint64 waited = timer.elapsed();

    QVERIFY(other.commit());
    // Taking under half the wait shows that the start did not block on the lock.
    QVERIFY2(waited < timeout / 2, qPrintable(QString::number(waited)));
    QCOMPARE(prompt->shown().size(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Certif_Proced_Manut")).toInt(), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT Reparto FROM Tbl_Reparto")).toString(),
        QStringLiteral("Presse"));
}

// ---------------------------------------------------------------------------------------------
// Schema additions

void TestAppShell::upToDateDatabaseIsLeftAlone()
{
    // A database already in the current shape: addMissingSchema must leave its columns and indexes
    // as they are.
    ProgramFolder folder;
    const QStringList ricerca = columnsOf(QStringLiteral("Tbl_Ricerca"));
    const QStringList note = columnsOf(QStringLiteral("Tbl_Velkora_Note"));
    // One sheet already there; with it in place, the assignment added below must not be seeded, so
    // the count stays at one.
    exec(QStringLiteral("INSERT INTO Tbl_Certif_Proced_Manut (ID_Assegna_M, Scheda, Rev) "
                        "VALUES (7, 'X', 2)"));
    addAssignment(
        12, 3, QStringLiteral("Pressa"), QStringLiteral("P200"), QStringLiteral("Settimanale"));

    app_shell::addMissingSchema();

    QCOMPARE(columnsOf(QStringLiteral("Tbl_Ricerca")), ricerca);
    QCOMPARE(ricercaIndexes(), QStringLiteral("Idx_Ricerca_Item,Idx_Ricerca_Unit"));
    checkScheduleIndexes();
    checkNoteIndexes();
    QCOMPARE(columnsOf(QStringLiteral("Tbl_Velkora_Note")), note);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Certif_Proced_Manut")).toInt(), 1);
}

// The folder is made without its database here, so the test can create one from older table
// definitions before the shell starts.
void TestAppShell::olderDatabaseIsBroughtUpToDate()
{
    ProgramFolder folder(true, false);
    ado::startLayer(folder.path(), testsupport::kTestPassword);
    // The search and notes tables lack their newer columns, and the sheet table does not exist at
    // all; the load step must add both columns and table.
    ado::createDatabaseFile(ado::Db::Main,
        {definitionWithout(
             QStringLiteral("Tbl_Ricerca"), {QStringLiteral("Images"), QStringLiteral("Percorso")}),
            definitionWithout(QStringLiteral("Tbl_Velkora_Note"),
                {QStringLiteral("Tipo_Nota"), QStringLiteral("Images"),
                    QStringLiteral("Percorso")}),
            database::Schema::instance().createTable(QStringLiteral("Tbl_Assegna_M")),
            database::Schema::instance().createTable(QStringLiteral("Tbl_Register")),
            database::Schema::instance().createTable(QStringLiteral("Tbl_Velkora")),
            database::Schema::instance().createTable(QStringLiteral("Tbl_Fermi_Macchina"))});
    database::start(folder.path());
    ui::ScriptedPromptScope prompt;
    QVERIFY(!columnsOf(QStringLiteral("Tbl_Ricerca")).contains(QStringLiteral("Images")));
    QVERIFY(!columnsOf(QStringLiteral("Tbl_Velkora_Note")).contains(QStringLiteral("Tipo_Nota")));
    addAssignment(
        12, 3, QStringLiteral("Pressa"), QStringLiteral("P200"), QStringLiteral("Settimanale"));
    addAssignment(4, 7, QStringLiteral("Tornio"), QStringLiteral("T1"), QStringLiteral("Annuale"));
    // An assignment with only a model and no type, machine, model name or maintenance type, to
    // show how empty parts enter a sheet's code.
    exec(QStringLiteral("INSERT INTO Tbl_Assegna_M (ID_MODELLO) VALUES (5)"));

    // Through the main window's load step, as at every start.
    mainWindow();

    const QStringList ricerca = columnsOf(QStringLiteral("Tbl_Ricerca"));
    // Added columns go at the end of the table.
    QCOMPARE(ricerca.mid(ricerca.size() - 2), QStringList({"Images", "Percorso"}));
    QCOMPARE(ricercaIndexes(), QStringLiteral("Idx_Ricerca_Item,Idx_Ricerca_Unit"));
    checkScheduleIndexes();
    checkNoteIndexes();
    const QStringList note = columnsOf(QStringLiteral("Tbl_Velkora_Note"));
    QCOMPARE(note.mid(note.size() - 3), QStringList({"Tipo_Nota", "Images", "Percorso"}));
    QCOMPARE(columnsOf(QStringLiteral("Tbl_Certif_Proced_Manut")),
        QStringList({"ID_Assegna_M", "Scheda", "Data_Scheda", "Rev", "Data_Rev"}));

    ado::Recordset sheets = ado::Recordset::query(
        QStringLiteral("SELECT * FROM Tbl_Certif_Proced_Manut ORDER BY rowid"));
    QCOMPARE(sheets.recordCount(), 3);
    // A sheet's code is the model and type joined by "_", followed by the first three letters of
    // the machine, the model name and the maintenance type, each part after the first behind "_".
    // Model 12, type 3, "Pressa", "P200", "Settimanale" give "12_3Pre_P20_Set"; where every part
    // but the model is missing, "5___" remains.
    const QStringList codes = {"12_3Pre_P20_Set", "4_7Tor_T1_Ann", "5___"};
    for (int i = 0; i < 3; ++i, sheets.moveNext()) {
        // The sheets take the assignments' numbers 1 to 3 in order, each dated on the day of the
        // start with revision 0.
        QCOMPARE(sheets["ID_Assegna_M"].value().toInt(), i + 1);
        QCOMPARE(sheets["Scheda"].value().toString(), codes[i]);
        QCOMPARE(sheets["Data_Scheda"].value(), QVariant(QDate(2016, 3, 5)));
        QCOMPARE(sheets["Rev"].value().toInt(), 0);
        QCOMPARE(sheets["Data_Rev"].value(), QVariant(QDate(2016, 3, 5)));
    }

    // The next start finds everything there and changes nothing.
    ui::Registry::reset();
    mainWindow();
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Certif_Proced_Manut")).toInt(), 3);
    QCOMPARE(columnsOf(QStringLiteral("Tbl_Ricerca")), ricerca);
    QCOMPARE(prompt->shown().size(), 0);
}

// With no assignments, nothing is seeded and the sheet table stays empty, so the seeding is tried
// again at the next call.
void TestAppShell::emptyAssignmentsSeedNothing()
{
    ProgramFolder folder;
    app_shell::addMissingSchema();
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Certif_Proced_Manut")).toInt(), 0);
    // Still empty at the next start, so the seeding is tried again then.
    addAssignment(1, 1, QStringLiteral("Pressa"), QStringLiteral("P2"), QStringLiteral("Mensile"));
    app_shell::addMissingSchema();
    QCOMPARE(scalar(QStringLiteral("SELECT Scheda FROM Tbl_Certif_Proced_Manut")).toString(),
        QStringLiteral("1_1Pre_P2_Men"));
}

// Three assignments give sheets whose codes start "1_", "2_" and "3_"; the trigger refuses only
// the second.
void TestAppShell::refusedSheetIsSkippedAndTheSeedingGoesOn()
{
    ProgramFolder folder;
    addAssignment(1, 1, QStringLiteral("Pressa"), QStringLiteral("P1"), QStringLiteral("Mensile"));
    addAssignment(2, 1, QStringLiteral("Tornio"), QStringLiteral("T1"), QStringLiteral("Mensile"));
    addAssignment(3, 1, QStringLiteral("Fresa"), QStringLiteral("F1"), QStringLiteral("Mensile"));
    // The database refuses the second sheet, after writing a note of it that the refusal
    // must take back too.
    exec(QStringLiteral("CREATE TABLE Note_Schede (Scheda TEXT)"));
    // The trigger writes its note row before it raises. RAISE(ABORT) undoes every change made by
    // the refused statement, that note included, so only the notes of the two accepted sheets
    // stay.
    exec(QStringLiteral("CREATE TRIGGER rifiuta AFTER INSERT ON Tbl_Certif_Proced_Manut BEGIN "
                        "INSERT INTO Note_Schede VALUES (NEW.Scheda); "
                        "SELECT RAISE(ABORT, 'Scheda rifiutata') "
                        "WHERE substr(NEW.Scheda, 1, 2) = '2_'; END"));
    app_shell::addMissingSchema();
    // The refusal must not leave a transaction open behind the seeding.
    QVERIFY(!ado::transactionOpen());
    QStringList sheets;
    for (ado::Recordset rs = ado::Recordset::query(
             QStringLiteral("SELECT Scheda FROM Tbl_Certif_Proced_Manut ORDER BY rowid"));
         !rs.eof(); rs.moveNext())
        sheets << rs.field(0).text();
    QCOMPARE(
        sheets, QStringList({QStringLiteral("1_1Pre_P1_Men"), QStringLiteral("3_1Fre_F1_Men")}));
    // Two notes for two sheets: the note written for the refused sheet went back with it.
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Note_Schede")).toInt(), 2);
}

void TestAppShell::indexesBuiltInAnotherTextOrderAreRebuilt_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<qint32>("version");
    QTest::addColumn<bool>("rebuilt");
    // Any value differing from now stands for another system's order; flipping one bit of now is
    // enough for that.
    const qint32 now = ado::collationVersion();
    QTest::newRow("another order recorded") << true << (now ^ 0x100) << true;
    // A recorded value of 0 counts as no order recorded, so the indexes must be rebuilt as well.
    QTest::newRow("none recorded") << true << 0 << true;
    // As the database was delivered: by this system.
    QTest::newRow("this system's order recorded") << false << 0 << false;
}

// The notes' indexes in the program's collation, built under another text order than the
// system's: at start-up they are built again and the system's order recorded, so lists read
// through them come out in order and lookups find every note; unless the order recorded is
// the system's, when start-up writes nothing and leaves them as they are.
void TestAppShell::indexesBuiltInAnotherTextOrderAreRebuilt()
{
    QFETCH(bool, recorded);
    QFETCH(qint32, version);
    QFETCH(bool, rebuilt);
    ProgramFolder folder;
    // A freshly made test database already records the order of the system it was made on.
    QCOMPARE(database::recordedCollationVersion(), ado::collationVersion());
    // Upper- and lower-case, accented and plain classifications, and dates across two years, so a
    // reversed index gives a visibly different order for both reads.
    const QStringList kinds = {
        "Guasto", "avaria", "Pulizia", "controllo", "Èlettrico", "elettrico", "rumore", "Éstetico"};
    const QStringList dates = {"01/02/2016", "31/01/2016", "15/12/2015", "05/02/2016", "05/02/2015",
        "28/02/2016", "01/01/2016", "09/11/2015"};
    for (int i = 0; i < kinds.size(); ++i)
        exec(QStringLiteral("INSERT INTO Tbl_Velkora_Note (ID_MODELLO, ID_NUM, ID_OPERATORE, "
                            "Ultima, NOTE, Tipo_Nota, Tipo_Nota2) VALUES (0, 0, 0, ?, ?, ?, "
                            "'Meccanica')"),
            {dates[i], QStringLiteral("nota %1").arg(i), kinds[i]});
    const NotesThroughTheirIndexes sorted = NotesThroughTheirIndexes::read(false);
    QCOMPARE(sorted.found.size(), kinds.size());
    // Before the reversal the indexes agree with the true order.
    QCOMPARE(NotesThroughTheirIndexes::read(true), sorted);

    buildIndexesInTheReverseOrder(folder.file(QStringLiteral("Velkora.mdb")),
        recorded ? std::optional<qint32>(version) : std::nullopt);
    const NotesThroughTheirIndexes reversed = NotesThroughTheirIndexes::read(true);
    // The reversal took effect in all three reads, so a correct result after the start cannot have
    // come about by chance.
    QVERIFY(reversed.kinds != sorted.kinds);
    QVERIFY(reversed.dates != sorted.dates);
    QVERIFY(reversed.found != sorted.found);

    ui::ScriptedPromptScope prompt;
    mainWindow();
    QCOMPARE(prompt->shown().size(), 0);
    const NotesThroughTheirIndexes read = NotesThroughTheirIndexes::read(true);
    // Rebuilt indexes give the true order back; when the system's own order was already recorded,
    // the start leaves the reversed indexes as they were.
    QCOMPARE(read.kinds, rebuilt ? sorted.kinds : reversed.kinds);
    QCOMPARE(read.dates, rebuilt ? sorted.dates : reversed.dates);
    QCOMPARE(read.found, rebuilt ? sorted.found : reversed.found);
    QCOMPARE(database::recordedCollationVersion(), ado::collationVersion());
}

// ---------------------------------------------------------------------------------------------
// Run register

void TestAppShell::closingWritesTheRegister_data()
{
    QTest::addColumn<QDateTime>("opened");
    QTest::addColumn<QDateTime>("closed");
    // Tempo is hours.minutes.seconds with no padding, the hours counted within a day: 09:07:05 to
    // 10:12:35 is "1.5.30", 23:50 to 00:10 the next day is "0.20.0", and 26 hours show as "2.0.0".
    QTest::addColumn<QString>("tempo");
    const QDate day(2016, 3, 5);
    QTest::newRow("same day") << QDateTime(day, QTime(9, 7, 5)) << QDateTime(day, QTime(10, 12, 35))
                              << "1.5.30";
    QTest::newRow("over midnight") << QDateTime(day, QTime(23, 50, 0))
                                   << QDateTime(day.addDays(1), QTime(0, 10, 0)) << "0.20.0";
    QTest::newRow("26 hours") << QDateTime(day, QTime(8, 0, 0))
                              << QDateTime(day.addDays(1), QTime(10, 0, 0)) << "2.0.0";
}

// Closing the main window both ends the program and writes the single register row with the start
// and close times.
void TestAppShell::closingWritesTheRegister()
{
    QFETCH(QDateTime, opened);
    QFETCH(QDateTime, closed);
    QFETCH(QString, tempo);
    ProgramFolder folder;
    ado::clock::set(opened);
    QVERIFY(app_shell::Main());
    ado::clock::set(closed);
    mainWindow().close();

    QCOMPARE(m_ended, 1);
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("frmMain")));
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Register"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs["Date_Open"].value().toDateTime(), opened);
    QCOMPARE(rs["Date_Close"].value().toDateTime(), closed);
    QCOMPARE(rs["Tempo"].value().toString(), tempo);
}

// A row already in the register, with a Tempo that does not match its times, is rewritten at every
// close: 08:00:00 to 08:30:15 becomes "0.30.15".
void TestAppShell::everyCloseRecomputesEveryRow()
{
    ProgramFolder folder;
    // A row whose dates were changed by hand gets its duration back in line.
    exec(QStringLiteral("INSERT INTO Tbl_Register (Date_Open, Date_Close, Tempo) VALUES "
                        "('2016-03-01 08:00:00', '2016-03-01 08:30:15', 'x')"));
    for (int run = 0; run < 2; ++run) {
        ado::clock::set(QDateTime(QDate(2016, 3, 5 + run), QTime(9, 0, 0)));
        QVERIFY(app_shell::Main());
        // 3600 + 60 + 1 seconds is one hour, one minute and one second, so each run's row reads
        // "1.1.1".
        ado::clock::advance(3600 + 60 + 1);
        mainWindow().close();
        // The closed main window is disposed of before the next run, so Main builds a new one.
        uisupport::flushDeletes();
    }
    QCOMPARE(m_ended, 2);
    ado::Recordset rs = ado::Recordset::query(
        QStringLiteral("SELECT Tempo FROM Tbl_Register ORDER BY Date_Open"));
    QStringList tempi;
    for (; !rs.eof(); rs.moveNext())
        tempi << rs["Tempo"].value().toString();
    QCOMPARE(tempi, QStringList({"0.30.15", "1.1.1", "1.1.1"}));
}

// Error 3021 from the about window is shown and stops the load step before the start time is
// written.
void TestAppShell::closingWithoutStartTime()
{
    ProgramFolder folder;
    ui::ScriptedPromptScope prompt;
    MainWithFailingAbout::number = 3021;
    ui::Registry::registerWindow(
        QStringLiteral("frmMain"), [] { return new MainWithFailingAbout; });
    QVERIFY(app_shell::Main());
    QCOMPARE(mainWindow().Txt_Apertura->text(), QString());
    mainWindow().close();
    QCOMPARE(m_ended, 1);
    ado::Recordset rs = ado::Recordset::query(QStringLiteral("SELECT * FROM Tbl_Register"));
    QCOMPARE(rs.recordCount(), 1);
    // With no start time the row has no opening date, and its Tempo has no numbers: only the two
    // dots remain.
    QVERIFY(rs["Date_Open"].isNull());
    QCOMPARE(rs["Date_Close"].value().toDateTime(), QDateTime(QDate(2016, 3, 5), QTime(9, 7, 5)));
    QCOMPARE(rs["Tempo"].value().toString(), QStringLiteral(".."));
}

// The exit label ends the program without writing to the register and without unloading the main
// window, unlike closing the window.
void TestAppShell::exitWritesNoRow()
{
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    QTest::mouseClick(main.lblExit, Qt::LeftButton);
    QCOMPARE(m_ended, 1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Register")).toInt(), 0);
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("frmMain")));
}

// ---------------------------------------------------------------------------------------------
// Menu

void TestAppShell::menuEntry_data()
{
    // For each menu entry, its label, the caption it must show, and the window it must open.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    QTest::newRow("LblManutenzioni") << "LblManutenzioni"
                                     << "Esegui Manutenzioni"
                                     << "Form7";
    QTest::newRow("lblAss_Manut") << "lblAss_Manut"
                                  << "Assegna Manutenzioni"
                                  << "Form13";
    QTest::newRow("lblWrite_Manut") << "lblWrite_Manut"
                                    << "Scrivi Manutenzioni"
                                    << "Form9";
    QTest::newRow("lblMacc") << "lblMacc"
                             << "Inserisci Macchine"
                             << "Form5";
    QTest::newRow("lblNum_Macc") << "lblNum_Macc"
                                 << "Numera Macchine"
                                 << "Form10";
    QTest::newRow("lblReparto") << "lblReparto"
                                << "Reparto Macchine"
                                << "Form4";
    QTest::newRow("lblNoteBooks") << "lblNoteBooks"
                                  << "Note Books"
                                  << "Form3";
    QTest::newRow("lblRicambi") << "lblRicambi"
                                << "Ricambi"
                                << "Form15";
    QTest::newRow("lblDescRicambi") << "lblDescRicambi"
                                    << "Descrizione Ricambi"
                                    << "Form2";
    QTest::newRow("lblInterventi") << "lblInterventi"
                                   << "Interventi a Macchine"
                                   << "Form14";
    QTest::newRow("lblFornitori") << "lblFornitori"
                                  << "Fornitori"
                                  << "Form17";
    QTest::newRow("lblOperatore") << "lblOperatore"
                                  << "Operatori"
                                  << "Form18";
}

void TestAppShell::menuEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    ProgramFolder folder;
    const QStringList tasks = app_shell::childWindows();
    for (const QString &name : tasks)
        ui::Registry::registerWindow(name, [name] { return new StandIn(name); });
    ui::Registry::registerWindow(QStringLiteral("Form1"), [] { return new StandIn("Form1"); });
    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    for (const QString &name : tasks)
        ui::Registry::show(name, ui::ShowMode::Modeless, &main);
    // Loads Form1 without showing it, so it is present when the entry is clicked.
    ui::Registry::get(QStringLiteral("Form1"));

    auto *label = qobject_cast<ui::Label *>(main.control(entry));
    QVERIFY(label);
    QCOMPARE(label->caption(), caption);
    QTest::mouseClick(label, Qt::LeftButton);

    // Every task window was closed, in the list's order; the picture viewer stays.
    QCOMPARE(StandIn::unloaded, tasks);
    QVERIFY(ui::Registry::isLoaded(QStringLiteral("Form1")));
    // "Assegna Manutenzioni" empties the schedule window's choice, which loads it hidden.
    const bool form7Emptied = entry == QStringLiteral("lblAss_Manut");
    for (const QString &name : tasks)
        QCOMPARE(ui::Registry::isLoaded(name),
            name == window || (form7Emptied && name == QStringLiteral("Form7")));
    if (form7Emptied)
        QVERIFY(!ui::Registry::loaded(QStringLiteral("Form7"))->isVisible());

    ui::Window *opened = ui::Registry::loaded(window);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->parentWidget(), &main);
    // The work area begins right of the menu panel and below the top band: 15360 - 2655 = 12705
    // wide, and 9959.04 - 2200 + 300 = 8059.04 high.
    QCOMPARE(opened->left(), 2655.0);
    QCOMPARE(opened->top(), 2200.0);
    QCOMPARE(opened->width(), 12705.0);
    QCOMPARE(opened->height(), 8059.04);

    QCOMPARE(main.caption(), app_shell::kProductBanner + " <" + caption + ">");
    QVERIFY(main.Img_Indicatore->isVisibleTo(main.PicMenu));
    // The pointer stands 40 below the top of the chosen entry.
    QCOMPARE(ui::geometry(main.Img_Indicatore).top, ui::geometry(label).top + 40);
    QCOMPARE(ui::geometry(main.Img_Indicatore).left, 2570.0);
    QCOMPARE(m_ended, 0);
}

void TestAppShell::menuEntryOfAnUnbuiltWindow()
{
    ProgramFolder folder;
    ui::Registry::registerWindow(QStringLiteral("Form7"), [] { return new StandIn("Form7"); });
    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    ui::Registry::get(QStringLiteral("Form7"));

    QTest::mouseClick(main.lblNum_Macc, Qt::LeftButton);
    QCOMPARE(StandIn::unloaded, QStringList({"Form7"}));
    QVERIFY(!ui::Registry::isLoaded(QStringLiteral("Form10")));
    QCOMPARE(main.caption(), app_shell::kProductBanner + QStringLiteral(" <Numera Macchine>"));
    QVERIFY(main.Img_Indicatore->isVisibleTo(main.PicMenu));
    // 2160 is lblNum_Macc's top and 5820 is lblOperatore's, as in menuIsStacked.
    QCOMPARE(ui::geometry(main.Img_Indicatore).top, 2160.0 + 40);

    // The caption is rebuilt each time, never accumulated.
    QTest::mouseClick(main.lblOperatore, Qt::LeftButton);
    QCOMPARE(main.caption(), app_shell::kProductBanner + QStringLiteral(" <Operatori>"));
    QCOMPARE(ui::geometry(main.Img_Indicatore).top, 5820.0 + 40);
}

void TestAppShell::workAreaPlacement()
{
    ProgramFolder folder;
    ui::Registry::registerWindow(QStringLiteral("Form4"), [] { return new StandIn("Form4"); });
    QVERIFY(app_shell::Main());
    app_shell::ShowInWorkArea(QStringLiteral("Form4"));
    ui::Window *w = ui::Registry::loaded(QStringLiteral("Form4"));
    QCOMPARE(w->left(), 2655.0);
    QCOMPARE(w->top(), 2200.0);
    QCOMPARE(w->width(), 15360.0 - 2655);
    QCOMPARE(w->height(), 9959.04 - 2200 + 300);
    // Reloading with false gives a height ending exactly at the band: 9959.04 - 2200 = 7759.04.
    app_shell::ReloadInWorkArea(QStringLiteral("Form4"), false);
    w = ui::Registry::loaded(QStringLiteral("Form4"));
    QCOMPARE(w->height(), 9959.04 - 2200);
}

void TestAppShell::hoverUnderlinesOneEntry()
{
    ProgramFolder folder;
    QVERIFY(app_shell::Main());
    frmMain &main = mainWindow();
    // Hover handling needs the window on screen, so the test waits for it to be exposed before
    // moving the mouse.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto underlined = [&main] {
        QStringList names;
        for (ui::Label *entry : main.menuEntries())
            if (entry->font().underline())
                names << entry->objectName();
        return names;
    };
    const QPoint inside(20, 10);
    QTest::mouseMove(main.lblMacc, inside);
    QCOMPARE(underlined(), QStringList({"lblMacc"}));
    // Between two entries the mouse crosses the bare panel.
    QTest::mouseMove(main.PicMenu, main.lblMacc->geometry().bottomLeft() + QPoint(20, 4));
    QCOMPARE(underlined(), QStringList());
    QTest::mouseMove(main.lblNum_Macc, inside);
    QCOMPARE(underlined(), QStringList({"lblNum_Macc"}));

    // The guide label turns bold under the mouse but leaves the last underlined entry as it was.
    QTest::mouseMove(main.Lbl_Procedure, QPoint(5, 5));
    QVERIFY(main.Lbl_Procedure->font().bold());
    QVERIFY(main.lblNum_Macc->font().underline());
    // Over the bare window: the guide label plain again, no entry underlined.
    QTest::mouseMove(&main, QPoint(900, 640));
    QVERIFY(!main.Lbl_Procedure->font().bold());
    QCOMPARE(underlined(), QStringList());
}

void TestAppShell::logoShowsWholeBesideItsCaption_data()
{
    QTest::addColumn<QSize>("screen"); // pixels
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void TestAppShell::logoShowsWholeBesideItsCaption()
{
    QFETCH(QSize, screen);
    // Screen sizes are given in pixels and set at 15 units a pixel, the scale the screen size in
    // init uses.
    ui::screen::setSize(screen.width() * 15.0, screen.height() * 15.0);
    ProgramFolder folder;
    frmMain &main = mainWindow();
    const QImage logo = main.Image6->pixmap().toImage();
    QVERIFY(!logo.isNull());
    QRect ink;
    // The smallest rectangle that holds every pixel with any alpha: the logo as drawn, apart from
    // its transparent margin.
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qAlpha(logo.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    // The picture stands at its own size in the top left corner of its box; the box may
    // reach past the panel, the drawn logo may not, nor under its caption.
    ink.translate(main.Image6->geometry().topLeft());
    const auto shown = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(main.PicMenu->rect().contains(ink),
        qPrintable(shown(ink) + QStringLiteral(" beyond ") + shown(main.PicMenu->rect())));
    QVERIFY2(!ink.intersects(main.Label3->geometry()),
        qPrintable(shown(ink) + QStringLiteral(" under ") + shown(main.Label3->geometry())));
}

// ---------------------------------------------------------------------------------------------
// Clock line

void TestAppShell::clockLine_data()
{
    // The three rows fit weeks that begin on Sunday, counted from the week that holds 1 January.
    // In 2016 that week is 1-2 January, so Sunday 3 January starts week 2, Monday 12 December
    // falls in week 51, and Saturday 31 December in week 53.
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("line");
    QTest::newRow("Monday 12/12/2016")
        << QDate(2016, 12, 12) << QStringLiteral("Settimana N°51  12/12/2016 Ore: 08:04:09");
    QTest::newRow("Saturday 31/12/2016")
        << QDate(2016, 12, 31) << QStringLiteral("Settimana N°53  31/12/2016 Ore: 08:04:09");
    QTest::newRow("Sunday 03/01/2016")
        << QDate(2016, 1, 3) << QStringLiteral("Settimana N°2  03/01/2016 Ore: 08:04:09");
}

void TestAppShell::clockLine()
{
    QFETCH(QDate, day);
    QFETCH(QString, line);
    ProgramFolder folder;
    frmMain &main = mainWindow();
    // Before the first tick the label still holds the caption it was built with.
    QCOMPARE(main.Lbl_Time->caption(), QStringLiteral("Ore:"));
    QCOMPARE(main.Timer1->interval(), 1000);
    QVERIFY(main.Timer1->enabled());
    ado::clock::set(QDateTime(day, QTime(8, 4, 9)));
    // Emitting the tick directly runs one update at the set clock, without waiting a second for
    // the timer.
    emit main.Timer1->Tick();
    QCOMPARE(main.Lbl_Time->caption(), line);
}

// ---------------------------------------------------------------------------------------------
// Text files

void TestAppShell::userGuide()
{
    ProgramFolder folder;
    ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 0, 0)));
    ui::ScriptedPromptScope prompt;
    uisupport::OpenedFiles opened;
    QVERIFY(app_shell::Main());
    const QString path = folder.file(QStringLiteral("PROCEDURA.txt"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("testo scritto dall'utente, più lungo della guida? no\r\n");
    }
    // Clicking the guide label writes the guide and opens it once, with no message shown.
    QTest::mouseClick(mainWindow().Lbl_Procedure, Qt::LeftButton);

    const QByteArray expected = crlfJoined({
        "DATA 12/12/2016",
        "",
        "PROCEDURA PER UN CORRETTO USO DI VELKORA:",
        "\t-INSERIMENTO DATI:\tPremi il Pulsante 'INSERISCI', Aggiungi i dati e Premi 'SALVA'",
        "\t-MODIFICA DATI:\t\tSeleziona un dato da Modificare, Modifica i valori e Premi "
        "'MODIFICA'",
        "\t-ELIMINAZIONE DATI:\tSeleziona il dato da Eliminare e premi il Pulsante 'ELIMINA'",
        "",
        "IMPORTANTE PER IL PRIMO UTILIZZO DEL SOFTWARE",
        "INSERIRE I DATI SEGUENDO L'ORDINE SOTTOSTANTE:",
        "",
        "GRUPPO MACCHINE",
        "01- REPARTO MACCHINE",
        "02- MACCHINE (non si possono inserire MACCHINE in assenza di REPARTO MACCHINE)",
        "03- NUMERAZIONE MACCHINE (non si possono inserire NUMERAZIONE MACCHINE in assenza di "
        "MACCHINE)",
        "",
        "GRUPPO RICAMBI",
        "01- RICAMBI",
        "02- DESCRIZIONE RICAMBI (non si possono inserire DESCRIZIONE RICAMBI in assenza di "
        "RICAMBI)",
        "03- INTERVENTI MACCHINE (non si possono inserire INTERVENTI MACCHINE in assenza di "
        "DESCRIZIONE RICAMBI)",
        "",
        "GRUPPO MANUTENZIONI",
        "01- OPERATORI",
        "02- SCRIVI MANUTENZIONI (nb: Qui devi elencare una lista con tutte le manutenzioni che "
        "devono essere fatte per ogni macchina, senza indicare il tipo di manutenzione 'Mensile, "
        "Bimestrale, Annuale etc etc...', queste verranno segnalate in seguito)",
        "03- ASSEGNA MANUTENZIONI (nb: Qui dovrai indicare la frequenza della manutenzione, "
        "'Mensile, Bimestrale, Annuale etc etc...' e inserendo con un doppio Click dalla Lista "
        "creata al punto 02 tutti i lavori riguardanti quel tipo di Manutenzione",
        "04- ESEGUI MANUTENZIONI (non si possono eseguire delle Manutenzioni in assenza di "
        "ASSEGNA MANUTENZIONI)",
        "",
        latin1(app_shell::kProductBanner)
            + " Per Programmare, Archiviare le manutenzioni e gli interventi eseguiti sui vostri "
              "macchinari; All'apertura del Software sarete avvisati qualora ci fossero "
              "manutenzioni in scadenza o scadute ma non ancora eseguite, sar\xe0"
              " possibile gestire il vostro magazzino ricambi; Dopo l'inserimento di tutti i dati "
              "sarete in grado di sapere quante persone servono per eseguire tutte le vostre "
              "manutenzioni, sar\xe0"
              " possibile avere una lista dei ricambi suddivisa per tipologia, presenti nel "
              "vostro guppo macchine;",
        "",
        kDegrees,
        "Per Ulteriori Anomalie o Suggerimenti scrivete una Email a "
            + latin1(app_shell::kSupportEmail),
        kDegrees,
        "Verifica Aggiornamenti Software " + latin1(app_shell::kUpdatesPage),
        kDegrees,
    });
    // The banner's bytes begin with the product name and the sign its caption shows in
    // menuIsStacked.
    QVERIFY(latin1(app_shell::kProductBanner).startsWith("VELKORA \xa9 "));
    QCOMPARE(fileBytes(path), expected);
    QCOMPARE(opened.paths(), QStringList({path}));
    QCOMPARE(prompt->shown().size(), 0);
}

void TestAppShell::infoFile()
{
    ProgramFolder folder;
    ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 0, 0)));
    ui::ScriptedPromptScope prompt;
    uisupport::OpenedFiles opened;
    const QString path = folder.file(QStringLiteral("Info.txt"));
    QStringList openedWhileAsked {QStringLiteral("not asked")};
    // Notes which files were open while the message was shown; the starting value shows whether
    // the message appeared at all.
    prompt->setWhileOpen([&](const ui::ShownMessage &) { openedWhileAsked = opened.paths(); });

    app_shell::ShowInfoFile();

    QCOMPARE(fileBytes(path),
        crlfJoined({"DATA 12/12/2016", "",
            "INFORMAZIONI PER UNA VISUALIZZAZIONE CORRETTA DELLE DATE", "", "", kInstructions, "",
            kDegrees,
            "Per Ulteriori Anomalie scrivete una Email a " + latin1(app_shell::kSupportEmail)}));
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text,
        QStringLiteral("Il File 'Info.txt' che verrà aperto automaticamente dopo il Click, è stato "
                       "salvato in:  ")
            + QDir::toNativeSeparators(folder.path()));
    QCOMPARE(prompt->last().code, 64);
    QCOMPARE(prompt->last().title, QStringLiteral("Info --"));
    // No file was open while the message was up, so the file is opened only after the message is
    // dismissed.
    QCOMPARE(openedWhileAsked, QStringList());
    QCOMPARE(opened.paths(), QStringList({path}));
}

void TestAppShell::dateFormatErrorFile()
{
    ProgramFolder folder;
    ado::clock::set(QDateTime(QDate(2016, 12, 12), QTime(10, 0, 0)));
    ui::ScriptedPromptScope prompt;
    uisupport::OpenedFiles opened;
    const QString path = folder.file(QStringLiteral("Errore_Formato_Data.txt"));

    // Unlike the info file, this file is written and opened without any message first.
    app_shell::ShowDateFormatErrorFile();

    QCOMPARE(fileBytes(path),
        crlfJoined({"DATA 12/12/2016", "",
            "IL FORMATO DATA IMPOSTATO SU QUESTO PC HA CAUSATO UN ERRORE AL SOFTWARE",
            "PER UN CORRETTO FUNZIONAMENTO DEVI IMPOSTARE IL SEGUENTE FORMATO gg/MM/aaaa", "",
            "SEGUI LA PROCEDURA SOTTOSTANTE:", kInstructions, "", kDegrees,
            "Per Ulteriori Anomalie scrivete una Email a " + latin1(app_shell::kSupportEmail)}));
    QCOMPARE(prompt->shown().size(), 0);
    QCOMPARE(opened.paths(), QStringList({path}));
}

void TestAppShell::unwritableTextFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Info.txt") << "Info.txt";
    QTest::newRow("Errore_Formato_Data.txt") << "Errore_Formato_Data.txt";
    QTest::newRow("PROCEDURA.txt") << "PROCEDURA.txt";
}

// Each of the three text files, with a folder in its place, yields the same access error, code 0
// and no file opened.
void TestAppShell::unwritableTextFile()
{
    QFETCH(QString, file);
    ProgramFolder folder;
    // A folder in the file's place: the file cannot be written.
    QVERIFY(QDir(folder.path()).mkdir(file));
    ui::ScriptedPromptScope prompt;
    uisupport::OpenedFiles opened;
    if (file == QLatin1String("Info.txt")) {
        app_shell::ShowInfoFile();
    } else if (file == QLatin1String("Errore_Formato_Data.txt")) {
        app_shell::ShowDateFormatErrorFile();
    } else {
        QVERIFY(app_shell::Main());
        QTest::mouseClick(mainWindow().Lbl_Procedure, Qt::LeftButton);
    }
    QCOMPARE(prompt->shown().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral("Errore di accesso al percorso/file"));
    QCOMPARE(prompt->last().code, 0);
    QCOMPARE(prompt->last().title, ui::kAppTitle);
    QCOMPARE(opened.paths(), QStringList());
}

int main(int argc, char **argv)
{
    // Widgets need a QApplication; the font substitutions are installed once, before any test
    // builds a window.
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    TestAppShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_shell.moc"
