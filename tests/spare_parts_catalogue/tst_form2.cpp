/*
 * Drives the spare-parts description form through Qt Test and checks both its controls and the
 * database rows it writes. Each test builds a fresh catalogue fixture and seeds it through SQL
 * helpers with categories, descriptions, uses and pictures. It then opens the form in the work
 * area, acts on its lists, boxes and buttons, and compares the outcome. ui::ScriptedPromptScope
 * records every message box the form raises and supplies scripted answers, so tests can check a
 * prompt's text, title and code and answer yes or no. Data-driven tests pair a *_data slot that
 * defines columns and rows with the slot that fetches them. state() serialises every row a save
 * can write, so failed or refused saves can be shown to change nothing.
 */
#include "cataloguesupport.h"
#include "picturesupport.h"
#include "testsupport.h"
#include "uisupport.h"

#include <app_shell/workarea.h>
#include <spare_parts_catalogue/form2.h>
#include <spare_parts_catalogue/windows.h>
#include <ui/controls.h>
#include <ui/geometry.h>
#include <ui/msgbox.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

using cataloguesupport::addCategory;
using cataloguesupport::addDescription;
using cataloguesupport::choose;
using cataloguesupport::chooseRow;
using cataloguesupport::listed;
using spare_parts_catalogue::Form2;
using testsupport::exec;
using testsupport::scalar;

namespace {

// Asks the work area to show the form by its Name, then returns the instance reached through
// ui::form. The show must come first, because the lookup only finds a form that has been opened.
Form2 &openForm2()
{
    app_shell::ShowInWorkArea(QString::fromLatin1(Form2::Name));
    return ui::form<Form2>();
}

// Empties the box by keys rather than by setText, so the box's own key handlers see the deletion,
// then types the new text one key at a time. Not used on TextCosto, which refills itself with 0
// when emptied (see smallHandlers and insertPrice).
void retype(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// An intervention that used the description.
int addUse(int description, const QString &text)
{
    // Date and quantity are fixed; only the description key and the copied description text vary
    // between uses.
    exec(QStringLiteral("INSERT INTO Tbl_Ricerca (Data, ID_DESCRIZIONE_RICAMBI, Descrizione, "
                        "Quantita) VALUES ('2016-03-01', ?, ?, 1)"),
        {description, text});
    // Returns the new row's key by taking the largest ID, which relies on the inserted row having
    // the highest ID in the table.
    return scalar(QStringLiteral("SELECT max(ID) FROM Tbl_Ricerca")).toInt();
}

// Every row the save of a description can write, as text, to compare before and after.
QString state()
{
    // Three sections are joined by '#', each row's fields by ':' and the rows by '|'. For example,
    // category 1 "Filtri" with unit "pz" gives "1:Filtri:pz". Rows are ordered by key so the
    // string is stable, and NULL fields become '' so one NULL does not null the whole
    // concatenation. The Tbl_Ricerca part is wrapped in ifnull because group_concat over no rows
    // yields NULL.
    return scalar(
        QStringLiteral(
            "SELECT (SELECT group_concat(r, '|') FROM (SELECT ID_Ricambi || ':' || Ricambi || ':' "
            "|| ifnull(Unita_Misura, '') AS r FROM Tbl_Ricambi ORDER BY ID_Ricambi)) || '#' || "
            "(SELECT group_concat(r, '|') FROM (SELECT ID_DESCRIZIONE_RICAMBI || ':' || "
            "ifnull(Ricambi, '') || ':' || ifnull(Descrizione, '') || ':' || ifnull(Costo, '') "
            "AS r FROM Tbl_Descrizione_Ricambi ORDER BY 1)) || '#' || "
            "ifnull((SELECT group_concat(r, '|') FROM (SELECT ID || ':' || "
            "ifnull(Descrizione, '') AS r FROM Tbl_Ricerca ORDER BY ID)), '') LIMIT 1"))
        .toString();
}

// Single colour written into every test picture and later compared with what Image4 paints.
const QColor kColour(Qt::darkCyan);

// Returns an empty string when the JPEG could not be written, so the caller's
// QVERIFY(!path.isEmpty()) stops the test before the database refers to a missing file.
QString makePicture(const QString &folder, const QString &name, QSize size)
{
    const QString path = QDir(folder).filePath(name);
    return picturesupport::writeOneColourJpeg(path, size, kColour) ? path : QString();
}

} // namespace

// One private slot per behaviour of the form; Qt Test runs them in declaration order, calling init
// before each slot (and each data row) and cleanup after it.
class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    // A new fixture per test function, so no test sees rows, pictures or state left by another;
    // the fixture's folder holds the pictures made by makePicture.
    void init() { m_fixture = std::make_unique<cataloguesupport::CatalogueFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // List1 comes out sorted by name, Filtri before Motore although Motore was added first, and
    // Label2 shows the number of categories listed.
    void opensWithTheCategories()
    {
        addCategory(QStringLiteral("Motore"), QStringLiteral("kg"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        QCOMPARE(f.caption(), QStringLiteral("DESCRIZIONE RICAMBI"));
        QCOMPARE(
            listed(f.List1), (QStringList {QStringLiteral("Filtri"), QStringLiteral("Motore")}));
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(!f.Cmd_Edit->isEnabled());
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.Cmd_Delete->isEnabled());
        // isVisible is false for a child of a hidden form, so this check accepts runs where the
        // form itself is not on screen.
        QVERIFY(f.Cmd_Photo->isVisible() || !f.isVisible());
        QVERIFY(!f.Cmd_Photo->isEnabled());
        // The price box starts at "0" rather than empty.
        QCOMPARE(f.TextCosto->text(), QStringLiteral("0"));
    }

    // The same choice is tried in edit mode and after Cmd_Add has switched the form to inserting.
    void categoryWithoutDescriptions_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("editing") << false;
        QTest::newRow("inserting") << true;
    }
    // A category with no descriptions is reported only when editing; when inserting it is the
    // expected start of a new description, so no prompt appears and Cmd_Edit reads SALVA.
    void categoryWithoutDescriptions()
    {
        QFETCH(bool, inserting);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        // Records the message boxes shown while it lives; tests read shown() and last() and preset
        // replies with answer().
        ui::ScriptedPromptScope prompt;
        if (inserting)
            f.Cmd_Add->click();
        choose(f.List1, QStringLiteral("Filtri"));
        QCOMPARE(f.Text1->text(), QString::number(filtri));
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Filtri"));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("pz"));
        QCOMPARE(f.List2->count(), 0);
        if (inserting) {
            QVERIFY(prompt->shown().isEmpty());
            QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        } else {
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text,
                QStringLiteral("Non è stata trovato nessun Ricambio [Filtri]!!!"));
            QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO [Filtri] MANCANTE!!"));
            QCOMPARE(prompt->last().code, 48);
        }
    }

    void deletedCategory()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        // The category is removed after List1 was filled, so the list still offers the stale name
        // when it is chosen below.
        exec(QStringLiteral("DELETE FROM Tbl_Ricambi WHERE ID_Ricambi = ?"), {filtri});
        choose(f.List1, QStringLiteral("Filtri"));
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non ci sono Filtri nel DataBase"));
        QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO NON PRESENTE"));
        QCOMPARE(prompt->last().code, 64);
        // The failed lookup leaves the description list empty rather than filling it from other
        // rows.
        QCOMPARE(f.List2->count(), 0);
    }

    // Checks that choosing a description copies every stored field into its box, and how NULL
    // fields are shown.
    void descriptionFillsEveryField()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int olio
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        // Only the first description gets a note; the second has its numeric fields and code
        // cleared to NULL.
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Note = 'Cambiare spesso' WHERE "
                            "ID_DESCRIZIONE_RICAMBI = ?"),
            {olio});
        const int vuoto = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Vuoto"));
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Costo = NULL, Giacenza = NULL, "
                            "Scorta = NULL, Codice = NULL WHERE ID_DESCRIZIONE_RICAMBI = ?"),
            {vuoto});
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        choose(f.List1, QStringLiteral("Filtri"));
        QCOMPARE(listed(f.List2),
            (QStringList {QStringLiteral("Filtro olio"), QStringLiteral("Vuoto")}));
        choose(f.List2, QStringLiteral("Filtro olio"));
        QCOMPARE(f.TextID_DESCR_RIC->text(), QString::number(olio));
        QCOMPARE(f.Text1->text(), QString::number(filtri));
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Filtri"));
        QCOMPARE(f.Txt_Descrizione->text(), QStringLiteral("Filtro olio"));
        // C-1, 12.5, 4 and 1 are the values addDescription stores, shown with a comma as the
        // decimal separator ("12,5").
        QCOMPARE(f.Txt_Codice->text(), QStringLiteral("C-1"));
        QCOMPARE(f.TextCosto->text(), QStringLiteral("12,5"));
        QCOMPARE(f.Txt_Giacenza->text(), QStringLiteral("4"));
        QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("1"));
        QCOMPARE(f.TextNOTE->text(), QStringLiteral("Cambiare spesso"));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("pz"));
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QVERIFY(f.Cmd_Edit->isEnabled());
        QVERIFY(f.Cmd_Add->isEnabled());
        QVERIFY(f.Cmd_Delete->isEnabled());
        // Choosing a description enables Cmd_Edit and Cmd_Photo; with no picture rows the image
        // key box stays empty.
        QVERIFY(f.Cmd_Photo->isEnabled());
        QVERIFY(f.Txt_ID_IMAGES_DC->text().isEmpty());

        choose(f.List2, QStringLiteral("Vuoto"));
        // NULL numbers are shown as "0" and NULL texts as empty boxes, with no prompt raised.
        QCOMPARE(f.TextCosto->text(), QStringLiteral("0"));
        QCOMPARE(f.Txt_Giacenza->text(), QStringLiteral("0"));
        QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("0"));
        QVERIFY(f.Txt_Codice->text().isEmpty());
        QVERIFY(f.TextNOTE->text().isEmpty());
        QVERIFY(prompt->shown().isEmpty());
    }

    // A 100 x 60 picture is expected at 1500 x 900, fifteen units per pixel. Larger pictures are
    // expected to shrink with their ratio kept, to fit 2295 wide and 1935 high. For example, 400 x
    // 300 becomes 6000 x 4500, scaled to 2295 wide, so 4500 * 2295 / 6000 = 1721.25 high. Likewise
    // 200 x 300 becomes 3000 x 4500, limited by height to 1290 x 1935.
    void thumbnail_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("wide") << QSize(400, 300) << 2295.0 << 1721.25;
        QTest::newRow("tall") << QSize(200, 300) << 1290.0 << 1935.0;
        QTest::newRow("small keeps its size") << QSize(100, 60) << 1500.0 << 900.0;
        QTest::newRow("8000 x 6000, above the reader's limit")
            << QSize(8000, 6000) << 2295.0 << 1721.25;
        QTest::newRow("8000 x 8000, above the reader's limit")
            << QSize(8000, 8000) << 1935.0 << 1935.0;
    }
    // Checks which picture row becomes the thumbnail, where it is placed, its fitted size and its
    // painted colour.
    void thumbnail()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, width);
        QFETCH(double, height);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int olio
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        const QString path
            = makePicture(m_fixture->folder->path(), QStringLiteral("a.jpg"), pixels);
        // Only a.jpg exists on disk; b.jpg points to a path that is never written.
        QVERIFY(!path.isEmpty());
        // A later picture of the item is not the thumbnail: the lowest key is.
        exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi (ID_IMAGES_DC, "
                            "ID_DESCRIZIONE_RICAMBI, Images, Percorso) VALUES (9, ?, 'b.jpg', "
                            "'/nessuno/b.jpg'), (5, ?, 'a.jpg', ?)"),
            {olio, olio, path});
        // Key 9 is inserted before key 5, so picking the lowest key is tested against insertion
        // order.
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        QCOMPARE(f.Txt_ID_IMAGES_DC->text(), QStringLiteral("5"));
        QCOMPARE(f.Txt_Images->text(), QStringLiteral("a.jpg"));
        QVERIFY(!f.Image4->isHidden());
        // The photo button is hidden while a thumbnail is shown in its place.
        QVERIFY(f.Cmd_Photo->isHidden());
        const ui::TwipRect thumb = ui::geometry(f.Image4);
        // The position is fixed whatever the picture size; only width and height follow the data
        // row.
        QCOMPARE(thumb.left, 7560.0);
        QCOMPARE(thumb.top, 5280.0);
        QCOMPARE(thumb.width, width);
        QCOMPARE(thumb.height, height);
        // Compared by nearness rather than equality, since JPEG compression can shift the stored
        // colour.
        QVERIFY(picturesupport::nearColour(picturesupport::paintedColour(f.Image4), kColour));

        // A category choice empties the picture and brings the button back.
        choose(f.List1, QStringLiteral("Filtri"));
        QVERIFY(f.Image4->isHidden());
        QVERIFY(!f.Cmd_Photo->isHidden());
        // The button returns disabled because choosing a category leaves no description selected.
        QVERIFY(!f.Cmd_Photo->isEnabled());
    }

    // With no picture rows for the chosen description, the photo button stays shown and enabled,
    // and the image stays hidden.
    void noPictureLeavesTheButton()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        Form2 &f = openForm2();
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        QVERIFY(!f.Cmd_Photo->isHidden());
        QVERIFY(f.Cmd_Photo->isEnabled());
        QVERIFY(f.Image4->isHidden());
    }

    // An invalid stored value means no row is expected; a null message means no prompt is
    // expected.
    void insertPrice_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("stored"); // invalid: nothing stored
        QTest::newRow("letters") << QStringLiteral("abc")
                                 << QStringLiteral("Il Prezzo può contenere solo dati Numerici!!!")
                                 << QVariant();
        // A negative price is refused without any message and writes nothing.
        QTest::newRow("negative") << QStringLiteral("-1") << QString() << QVariant();
        QTest::newRow("zero") << QStringLiteral("0") << QString() << QVariant(0.0);
        // The comma is read as the decimal separator, so "12,50" is stored as 12.5.
        QTest::newRow("Italian decimals") << QStringLiteral("12,50") << QString() << QVariant(12.5);
    }
    // Inserts a description with each price and checks the prompt, the stored cost and the form's
    // reset after a save.
    void insertPrice()
    {
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QVariant, stored);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        choose(f.List1, QStringLiteral("Filtri"));
        QTest::keyClicks(f.Txt_Descrizione, QStringLiteral("Filtro olio"));
        // Clicking the price box enables Cmd_Edit, as editWithNothingChosen checks.
        QTest::mouseClick(f.TextCosto, Qt::LeftButton);
        // Set whole: emptying the box by keys would leave its "0" before the typed text.
        f.TextCosto->setText(price);
        f.Cmd_Edit->click();
        if (message.isEmpty()) {
            QVERIFY(prompt->shown().isEmpty());
        } else {
            QCOMPARE(prompt->shown().size(), 1);
            QCOMPARE(prompt->last().text, message);
            QCOMPARE(prompt->last().title, QStringLiteral("DATI ERRARI !!!"));
            QCOMPARE(prompt->last().code, 48);
        }
        const int rows
            = scalar(QStringLiteral("SELECT count(*) FROM Tbl_Descrizione_Ricambi")).toInt();
        // A refused price leaves the table empty, because the form was inserting and no row
        // existed before.
        QCOMPARE(rows, stored.isValid() ? 1 : 0);
        if (!stored.isValid())
            return;
        QCOMPARE(scalar(QStringLiteral("SELECT Costo FROM Tbl_Descrizione_Ricambi")).toDouble(),
            stored.toDouble());
        // The category's copy and key; the unit stays with the category alone.
        QCOMPARE(scalar(QStringLiteral("SELECT Ricambi || ':' || ID_Ricambi || ':' || "
                                       "Descrizione FROM Tbl_Descrizione_Ricambi"))
                     .toString(),
            QStringLiteral("Filtri:%1:Filtro olio").arg(filtri));
        // After a successful insert the form returns to MODIFICA and empties the description list
        // and box.
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("MODIFICA"));
        QCOMPARE(f.List2->count(), 0);
        QVERIFY(f.Txt_Descrizione->text().isEmpty());
    }

    // With a category chosen but no description typed, the save is refused, the form stays in
    // SALVA so the user can complete it, and no row is written.
    void insertWithAFieldMissing()
    {
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        choose(f.List1, QStringLiteral("Filtri"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Non sono stati compilati tutti i dati richiesti o non è stato "
                           "selezionato nessun Ricambi"));
        QCOMPARE(prompt->last().code, 16);
        QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Descrizione_Ricambi")).toInt(), 0);
    }

    // The existing "Filtro olio" belongs to "Filtri aria", so choosing "Filtri" shows the
    // duplicate test matching on a category name that contains the chosen one, while "Motore" is
    // accepted.
    void duplicate_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("refused");
        QTest::newRow("contained in a name that has it") << QStringLiteral("Filtri") << true;
        QTest::newRow("another category") << QStringLiteral("Motore") << false;
    }
    void duplicate()
    {
        QFETCH(QString, category);
        QFETCH(bool, refused);
        const int aria = addCategory(QStringLiteral("Filtri aria"), QStringLiteral("pz"));
        addDescription(aria, QStringLiteral("Filtri aria"), QStringLiteral("Filtro olio"));
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addCategory(QStringLiteral("Motore"), QStringLiteral("kg"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        f.Cmd_Add->click();
        choose(f.List1, category);
        QTest::keyClicks(f.Txt_Descrizione, QStringLiteral("Filtro olio"));
        f.Cmd_Edit->click();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Descrizione_Ricambi")).toInt(),
            refused ? 1 : 2);
        if (refused) {
            QCOMPARE(prompt->last().text,
                QStringLiteral("Un Ricambio simile a questo, è gia presente !!!"));
            QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO GIA ESISTENTE"));
            QCOMPARE(f.Cmd_Edit->caption(), QStringLiteral("SALVA"));
            // A refused save keeps the form in SALVA with the typed text in place, so nothing has
            // to be retyped.
            QCOMPARE(f.Txt_Descrizione->text(), QStringLiteral("Filtro olio"));
        }
    }

    // Checks that an edit rewrites the description row, the category's unit and the copied text in
    // the uses of that description.
    void editRewritesDescriptionCategoryAndCopies()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int olio
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        const int use = addUse(olio, QStringLiteral("Filtro olio"));
        // This use points at a different description key, so it must keep its own text after the
        // edit.
        const int other = addUse(olio + 1, QStringLiteral("Altro"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        // The confirmation is preset to yes so the edit goes through.
        prompt->answer(ui::vbYes);
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        retype(f.Txt_Descrizione, QStringLiteral("Filtro dell'olio"));
        // Set whole, because emptying the price box by keys would leave its "0" before the typed
        // text.
        f.TextCosto->setText(QStringLiteral("7,25"));
        retype(f.DataCombo1->lineEdit(), QStringLiteral("scatole"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Stai per modificare i dati del Ricambio [Filtri] Vuoi Procedere??"));
        QCOMPARE(prompt->last().title, QStringLiteral("Modifica Ricambio **Filtri**"));
        QCOMPARE(prompt->last().code, 36);
        // "7,25" is stored as the number 7.25, and the category copy on the description row stays
        // "Filtri".
        QCOMPARE(scalar(QStringLiteral("SELECT Descrizione || ':' || Costo || ':' || Ricambi "
                                       "FROM Tbl_Descrizione_Ricambi"))
                     .toString(),
            QStringLiteral("Filtro dell'olio:7.25:Filtri"));
        // The unit belongs to the category row, so editing it in a description's form changes
        // Tbl_Ricambi.
        QCOMPARE(scalar(QStringLiteral("SELECT Unita_Misura FROM Tbl_Ricambi")).toString(),
            QStringLiteral("scatole"));
        QCOMPARE(scalar(QStringLiteral("SELECT Descrizione FROM Tbl_Ricerca WHERE ID = ?"), {use})
                     .toString(),
            QStringLiteral("Filtro dell'olio"));
        QCOMPARE(scalar(QStringLiteral("SELECT Descrizione FROM Tbl_Ricerca WHERE ID = ?"), {other})
                     .toString(),
            QStringLiteral("Altro"));
        // After a successful edit the form empties the description list and forgets the chosen
        // key.
        QCOMPARE(f.List2->count(), 0);
        QVERIFY(f.TextID_DESCR_RIC->text().isEmpty());
    }

    // Each row installs an SQLite trigger that aborts every update on one table with a known
    // message, so the save fails at a different write each time.
    void editThatFailsChangesNothing_data()
    {
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("shown");
        QTest::newRow("interventions")
            << QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Ricerca BEGIN "
                              "SELECT RAISE(ABORT, 'interventi bloccati'); END")
            << QStringLiteral("interventi bloccati");
        QTest::newRow("descriptions")
            << QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE ON Tbl_Descrizione_Ricambi "
                              "BEGIN SELECT RAISE(ABORT, 'descrizioni bloccate'); END")
            << QStringLiteral("descrizioni bloccate");
    }
    // Checks that a save failing partway writes nothing and leaves the form as the user left it.
    void editThatFailsChangesNothing()
    {
        QFETCH(QString, sabotage);
        QFETCH(QString, shown);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int olio
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        addUse(olio, QStringLiteral("Filtro olio"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        // The trigger is created after the description is loaded, so only the save itself is
        // blocked, and before the snapshot so the snapshot matches the blocked state.
        exec(sabotage);
        const QString before = state();
        retype(f.Txt_Descrizione, QStringLiteral("Filtro nuovo"));
        retype(f.DataCombo1->lineEdit(), QStringLiteral("scatole"));
        f.Cmd_Edit->click();
        // Two prompts: the confirmation answered yes, then the error whose text carries the
        // trigger's message.
        QCOMPARE(prompt->shown().size(), 2);
        QVERIFY2(prompt->last().text.contains(shown), qPrintable(prompt->last().text));
        QCOMPARE(prompt->last().code, 0);
        // An unchanged snapshot shows that none of the writes stayed, including the unit change to
        // the category that is part of the same save.
        QCOMPARE(state(), before);
        // No refill, as if it had worked.
        QCOMPARE(f.Txt_Descrizione->text(), QStringLiteral("Filtro nuovo"));
        // The form is not refilled as it is after success: the list keeps its one entry and the
        // box keeps the new text.
        QCOMPARE(f.List2->count(), 1);
    }

    // Two descriptions share the same text, so choosing by row shows that each row loads its own
    // key rather than the first match for the name.
    void equalNamesLoadTheirOwnRows()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int first
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        const int second
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        Form2 &f = openForm2();
        choose(f.List1, QStringLiteral("Filtri"));
        chooseRow(f.List2, 1);
        QCOMPARE(f.TextID_DESCR_RIC->text(), QString::number(second));
        chooseRow(f.List2, 0);
        QCOMPARE(f.TextID_DESCR_RIC->text(), QString::number(first));
    }

    // Checks that a description found by search loads its own category, and how the edit prompt
    // reads with no category chosen.
    void descriptionSearchLoadsItsOwnCategory()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int motore = addCategory(QStringLiteral("Motore"), QStringLiteral("kg"));
        addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        const int mine
            = addDescription(motore, QStringLiteral("Motore"), QStringLiteral("Filtro aria"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        // The match ignores case: "filtro" finds both capitalised descriptions.
        QTest::keyClicks(f.Txt_Search_Desc, QStringLiteral("filtro"));
        // The expected order, olio before aria, is not alphabetical.
        QCOMPARE(listed(f.List2),
            (QStringList {QStringLiteral("Filtro olio"), QStringLiteral("Filtro aria")}));
        // A description search empties the category list, and Label2 counts the matches found.
        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("2"));
        chooseRow(f.List2, 1);
        QCOMPARE(f.TextID_DESCR_RIC->text(), QString::number(mine));
        // The category key, name and unit come from the chosen description's own row, not from
        // List1, which is empty.
        QCOMPARE(f.Text1->text(), QString::number(motore));
        QCOMPARE(f.TextRICAMBI->text(), QStringLiteral("Motore"));
        QCOMPARE(f.DataCombo1->text(), QStringLiteral("kg"));
        f.Cmd_Edit->click();
        // No category chosen in the list: the old name asked about is empty.
        QCOMPARE(prompt->last().text,
            QStringLiteral(
                "Il Ricambio [] Sta per essere modificato con [Motore] Vuoi Procedere??"));
        QCOMPARE(prompt->last().title, QStringLiteral("Modifica Ricambio ****"));
        // The units of both categories are unchanged, since DataCombo1 still held Motore's own
        // unit.
        QCOMPARE(scalar(QStringLiteral("SELECT group_concat(Ricambi || '=' || Unita_Misura, ',') "
                                       "FROM (SELECT * FROM Tbl_Ricambi ORDER BY ID_Ricambi)"))
                     .toString(),
            QStringLiteral("Filtri=pz,Motore=kg"));
    }

    // Texts and numbers stored longer than their boxes take are shown and saved back whole
    // when another field is changed.
    void editKeepsLongerStoredTexts()
    {
        // Lengths 60, 62 and 55, and six-digit stock numbers, exercise every field in which a
        // stored value is longer than its box.
        const QString category(60, QLatin1Char('R'));
        const QString description = QStringLiteral("Filtro olio ") + QString(50, QLatin1Char('d'));
        const QString code(55, QLatin1Char('7'));
        const int filtri = addCategory(category, QStringLiteral("pz"));
        const int olio = addDescription(filtri, category, description);
        exec(QStringLiteral("UPDATE Tbl_Descrizione_Ricambi SET Codice = ?, Giacenza = 123456, "
                            "Scorta = 234567 WHERE ID_DESCRIZIONE_RICAMBI = ?"),
            {code, olio});
        const int use = addUse(olio, description);
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::vbYes);
        choose(f.List1, category);
        choose(f.List2, description);
        QCOMPARE(f.TextRICAMBI->text(), category);
        QCOMPARE(f.Txt_Descrizione->text(), description);
        QCOMPARE(f.Txt_Codice->text(), code);
        QCOMPARE(f.Txt_Giacenza->text(), QStringLiteral("123456"));
        QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("234567"));
        // Only the note is changed, so every other field must be saved back exactly as loaded.
        f.TextNOTE->setFocus();
        QTest::keyClicks(f.TextNOTE, QStringLiteral("Nuova nota"));
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Stai per modificare i dati del Ricambio [") + category
                + QStringLiteral("] Vuoi Procedere??"));
        // Fields are read by position in the SELECT order: category, description, code, stock,
        // reserve, note.
        ado::Recordset rs = ado::Recordset::query(
            QStringLiteral("SELECT Ricambi, Descrizione, Codice, Giacenza, Scorta, Note FROM "
                           "Tbl_Descrizione_Ricambi WHERE ID_DESCRIZIONE_RICAMBI = ?"),
            {olio});
        QCOMPARE(rs.field(0).text(), category);
        QCOMPARE(rs.field(1).text(), description);
        QCOMPARE(rs.field(2).text(), code);
        QCOMPARE(rs.field(3).value().toInt(), 123456);
        QCOMPARE(rs.field(4).value().toInt(), 234567);
        QCOMPARE(rs.field(5).text(), QStringLiteral("Nuova nota"));
        // The category row and the use's copied description must also come back whole.
        QCOMPARE(scalar(QStringLiteral("SELECT Ricambi FROM Tbl_Ricambi")).toString(), category);
        QCOMPARE(scalar(QStringLiteral("SELECT Descrizione FROM Tbl_Ricerca WHERE ID = ?"), {use})
                     .toString(),
            description);
    }

    // Checks an edit attempted with a category chosen but no description selected.
    void editWithNothingChosen()
    {
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        choose(f.List1, QStringLiteral("Filtri"));
        // Clicking the price box is enough to enable Cmd_Edit even with no description chosen.
        QTest::mouseClick(f.TextCosto, Qt::LeftButton);
        QVERIFY(f.Cmd_Edit->isEnabled());
        QTest::keyClicks(f.Txt_Descrizione, QStringLiteral("Nuovo"));
        retype(f.DataCombo1->lineEdit(), QStringLiteral("scatole"));
        // Snapshot taken after the typing, so any write of the new description or unit would show
        // up as a difference.
        const QString before = state();
        f.Cmd_Edit->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Ricambio SELEZIONATO"));
        QCOMPARE(prompt->last().code, 48);
        // Neither the typed description nor the new unit is written.
        QCOMPARE(state(), before);
    }

    // The delete confirmation is answered yes in one row and no in the other.
    void deleteDescription_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(ui::vbYes);
        QTest::newRow("no") << int(ui::vbNo);
    }
    void deleteDescription()
    {
        QFETCH(int, answer);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int olio
            = addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro olio"));
        addUse(olio, QStringLiteral("Filtro olio"));
        // A picture row for the description, to show that deleting the description leaves it in
        // place.
        exec(QStringLiteral("INSERT INTO Tbl_Images_Desc_Ricambi (ID_DESCRIZIONE_RICAMBI, Images, "
                            "Percorso) VALUES (?, 'a.jpg', '/nessuno/a.jpg')"),
            {olio});
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        prompt->answer(ui::MsgBoxResult(answer));
        choose(f.List1, QStringLiteral("Filtri"));
        choose(f.List2, QStringLiteral("Filtro olio"));
        f.Cmd_Delete->click();
        QCOMPARE(prompt->last().text,
            QStringLiteral("Vuoi Veramente eliminare il Ricambio selezionato?"));
        QCOMPARE(prompt->last().title, QStringLiteral("Eliminazione Ricambio **Filtri**"));
        QCOMPARE(prompt->last().code, 36);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Descrizione_Ricambi")).toInt(),
            answer == ui::vbYes ? 0 : 1);
        // Only the description row is removed on yes; its picture row and its use stay in both
        // cases.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Images_Desc_Ricambi")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Tbl_Ricerca")).toInt(), 1);
        if (answer != ui::vbYes)
            return;
        // Nothing is chosen any more: a second delete deletes nothing.
        prompt->clear();
        f.Cmd_Delete->click();
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Non è stato selezionato nessun dato!"));
        QCOMPARE(prompt->last().title, QStringLiteral("NESSUN Ricambio SELEZIONATO"));
    }

    // The box column indexes the boxes array in searches: 0 is the category name, 1 the unit, 2
    // the description.
    void searches_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("descriptions");
        // Words match in any order: both descriptions holding "olio" and "filtro" are found, but
        // "Olio motore" is not.
        QTest::newRow("descriptions, words in any order")
            << 2 << QStringLiteral("olio filtro") << QStringList()
            << QStringList {QStringLiteral("Filtro per olio"), QStringLiteral("olio del filtro")};
        // "ri" is found inside "Filtri" but not in "Motore"; "k" is found only in Motore's unit
        // "kg".
        QTest::newRow("category names")
            << 0 << QStringLiteral("ri") << QStringList {QStringLiteral("Filtri")} << QStringList();
        QTest::newRow("units") << 1 << QStringLiteral("k") << QStringList {QStringLiteral("Motore")}
                               << QStringList();
        // The typed % is passed through as a wildcard, so "F%i" matches "Filtri".
        QTest::newRow("a typed % stays a wildcard")
            << 0 << QStringLiteral("F%i") << QStringList {QStringLiteral("Filtri")}
            << QStringList();
    }
    // Checks each search box against the same seeded rows, including the lists, the count and the
    // other boxes.
    void searches()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, descriptions);
        const int filtri = addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        const int motore = addCategory(QStringLiteral("Motore"), QStringLiteral("kg"));
        addDescription(filtri, QStringLiteral("Filtri"), QStringLiteral("Filtro per olio"));
        addDescription(motore, QStringLiteral("Motore"), QStringLiteral("olio del filtro"));
        addDescription(motore, QStringLiteral("Motore"), QStringLiteral("Olio motore"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        ui::TextBox *boxes[] = {f.Txt_Search, f.Txt_Search_UN_MIS, f.Txt_Search_Desc};
        // The other boxes are filled first, so the final loop shows that typing in one box empties
        // the others.
        for (ui::TextBox *other : boxes)
            other->setText(QStringLiteral("x"));
        boxes[box]->clear();
        QTest::keyClicks(boxes[box], typed);
        QVERIFY(prompt->shown().isEmpty());
        QCOMPARE(listed(f.List1), categories);
        QCOMPARE(listed(f.List2), descriptions);
        // Label2 counts categories and descriptions together.
        QCOMPARE(f.Label2->caption(), QString::number(categories.size() + descriptions.size()));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(boxes[i]->text(), i == box ? typed : QString());
    }

    // A search with no match reports the typed words, empties the category list and shows 0 in
    // Label2.
    void searchWithoutMatch()
    {
        addCategory(QStringLiteral("Filtri"), QStringLiteral("pz"));
        Form2 &f = openForm2();
        ui::ScriptedPromptScope prompt;
        QTest::keyClicks(f.Txt_Search_Desc, QStringLiteral("z"));
        QCOMPARE(prompt->shown().size(), 1);
        QCOMPARE(prompt->last().text,
            QStringLiteral("Non è stata trovata nessun Ricambio con le seguenti parole chiave < "
                           "z > !!!"));
        QCOMPARE(prompt->last().title, QStringLiteral("RICAMBIO NON TROVATO !!"));
        QCOMPARE(prompt->last().code, 48);
        QCOMPARE(f.List1->count(), 0);
        QCOMPARE(f.Label2->caption(), QStringLiteral("0"));
    }

    // Checks that giving focus to one search box empties the other two.
    void focusedSearchBoxEmptiesTheOthers()
    {
        Form2 &f = openForm2();
        f.activateWindow();
        // Focus events reach widgets only in an active window, so the test waits for activation
        // before moving focus.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Txt_Search->setText(QStringLiteral("a"));
        f.Txt_Search_UN_MIS->setText(QStringLiteral("b"));
        f.Txt_Search_Desc->setFocus(Qt::TabFocusReason);
        // QTRY_VERIFY waits, since the focus-in handler runs from the event loop rather than
        // inside setFocus.
        QTRY_VERIFY(f.Txt_Search->text().isEmpty());
        QVERIFY(f.Txt_Search_UN_MIS->text().isEmpty());
        f.Txt_Search_Desc->setText(QStringLiteral("c"));
        f.Command1->click();
        // Clicking Command1 leaves the description search text as typed.
        QCOMPARE(f.Txt_Search_Desc->text(), QStringLiteral("c"));
    }

    // Checks the key filters and refill rules of the number boxes, and what enables Cmd_Edit.
    void smallHandlers()
    {
        Form2 &f = openForm2();
        // Typed after the 0 each box holds, as a click after it puts the caret.
        QTest::keyClick(f.Txt_Giacenza, Qt::Key_End);
        QTest::keyClicks(f.Txt_Giacenza, QStringLiteral("1a2"));
        // Letters are dropped and digits kept: "1a2" typed after "0" gives "012", and "b3" gives
        // "03".
        QCOMPARE(f.Txt_Giacenza->text(), QStringLiteral("012"));
        QTest::keyClick(f.Txt_Scorta, Qt::Key_End);
        QTest::keyClicks(f.Txt_Scorta, QStringLiteral("b3"));
        QCOMPARE(f.Txt_Scorta->text(), QStringLiteral("03"));
        f.TextCosto->setText(QStringLiteral("5"));
        f.TextCosto->clear();
        // Cleared in code, the price box also refills "0" and puts the caret after it at position
        // 1.
        QCOMPARE(f.TextCosto->text(), QStringLiteral("0"));
        QCOMPARE(f.TextCosto->cursorPosition(), 1);
        QVERIFY(!f.Cmd_Edit->isEnabled());
        // TextNOTE is clicked on its viewport, which receives the mouse events; the click enables
        // Cmd_Edit.
        QTest::mouseClick(f.TextNOTE->viewport(), Qt::LeftButton);
        QVERIFY(f.Cmd_Edit->isEnabled());

        // Emptied by the user, the price reads 0 with the caret after it, ready for typing.
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.TextCosto->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(f.TextCosto->hasFocus());
        f.TextCosto->selectAll();
        QTest::keyClick(f.TextCosto, Qt::Key_Backspace);
        QCOMPARE(f.TextCosto->text(), QStringLiteral("0"));
        QCOMPARE(f.TextCosto->cursorPosition(), 1);
        QTest::keyClicks(f.TextCosto, QStringLiteral(",5"));
        // Typing after the refilled 0 builds "0,5" without the user removing the 0.
        QCOMPARE(f.TextCosto->text(), QStringLiteral("0,5"));
    }

private:
    // Created by init and destroyed by cleanup, so it exists only while one test function runs.
    std::unique_ptr<cataloguesupport::CatalogueFixture> m_fixture;
};

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
