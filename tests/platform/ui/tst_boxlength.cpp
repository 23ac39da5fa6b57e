// A text box's maximum length limits what the user types, never a text the program puts
// in it: a longer stored text is shown whole and read back whole.
#include <ui/controls.h>
#include <ui/window.h>

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

constexpr int kLimit = 10;
const QString kStored = QStringLiteral("Fornitore con un nome lungo"); // 27 characters

enum class Way { TextBox, LineEdit, Layer };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestBoxLength : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<ui::Window>(QStringLiteral("frmTest"));
        m_window->move(0, 0, 6000, 2000);
        m_box = new ui::TextBox(m_window.get(), QStringLiteral("Text1"), 100, 100, 5000, 285);
        m_box->setMaxLength(kLimit);
        connect(m_box, &ui::TextBox::Change, this, [this] { m_changes << m_box->text(); });
        m_changes.clear();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_box->setFocus();
        QTRY_VERIFY(m_box->hasFocus());
    }
    void cleanup() { m_window.reset(); }

    void programTextsStayWhole_data();
    void programTextsStayWhole();
    void typingStopsAtTheLimit();
    void typingIntoALongerStoredText();
    void undoRestoresTheStoredText();
    void pasteTakesWhatFits();

private:
    void setByProgram(Way way, const QString &text);
    std::unique_ptr<ui::Window> m_window;
    ui::TextBox *m_box = nullptr;
    QStringList m_changes;
};

void TestBoxLength::setByProgram(Way way, const QString &text)
{
    switch (way) {
    case Way::TextBox:
        m_box->setText(text);
        break;
    case Way::LineEdit:
        static_cast<QLineEdit *>(m_box)->setText(text);
        break;
    case Way::Layer:
        ui::setTextOf(m_box, text);
        break;
    }
}

void TestBoxLength::programTextsStayWhole_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("the box's own setter") << Way::TextBox;
    QTest::newRow("as a line edit") << Way::LineEdit;
    QTest::newRow("through the layer") << Way::Layer;
}

void TestBoxLength::programTextsStayWhole()
{
    QFETCH(Way, way);
    QCOMPARE(m_box->maxLength(), kLimit);
    // Typed first, so that the box has an undo history when the program writes.
    QTest::keyClicks(m_box, "abc");
    m_changes.clear();
    setByProgram(way, kStored);
    QCOMPARE(m_box->text(), kStored);
    QCOMPARE(ui::textOf(m_box), kStored);
    QCOMPARE(m_changes.last(), kStored);
    QVERIFY(m_box->hasAcceptableInput());
    // Focus moving away and back keeps it whole too.
    m_box->clearFocus();
    m_box->setFocus();
    QCOMPARE(m_box->text(), kStored);
    // A shorter one after it, and then the longer one again.
    setByProgram(way, QStringLiteral("Breve"));
    QCOMPARE(m_box->text(), QStringLiteral("Breve"));
    setByProgram(way, kStored + kStored);
    QCOMPARE(m_box->text(), kStored + kStored);
}

void TestBoxLength::typingStopsAtTheLimit()
{
    QTest::keyClicks(m_box, "0123456789ABC");
    QCOMPARE(m_box->text(), QStringLiteral("0123456789"));
    // Every key that found no room changed nothing, so fired no change.
    QCOMPARE(m_changes.size(), kLimit);
    QTest::keyClick(m_box, Qt::Key_Home);
    QTest::keyClicks(m_box, "X");
    QCOMPARE(m_box->text(), QStringLiteral("0123456789"));
    QTest::keyClick(m_box, Qt::Key_Delete);
    QTest::keyClicks(m_box, "XY");
    QCOMPARE(m_box->text(), QStringLiteral("X123456789"));
    // After the program emptied the box, the limit is the box's own again.
    m_box->setText(kStored);
    m_box->clear();
    QTest::keyClicks(m_box, kStored);
    QCOMPARE(m_box->text(), kStored.left(kLimit));
}

// A longer stored text takes no more characters, but the user may replace some of its own.
void TestBoxLength::typingIntoALongerStoredText()
{
    m_box->setText(kStored);
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_End);
    QTest::keyClicks(m_box, "xyz");
    QCOMPARE(m_box->text(), kStored);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QTest::keyClicks(m_box, "ab");
    QCOMPARE(m_box->text(), kStored.chopped(1) + "a");
    // Replaced as a whole, it is limited as any typing is.
    m_box->selectAll();
    QTest::keyClicks(m_box, kStored);
    QCOMPARE(m_box->text(), kStored);
}

void TestBoxLength::undoRestoresTheStoredText()
{
    m_box->setText(kStored);
    QTest::keyClick(m_box, Qt::Key_End);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), kStored.left(kStored.size() - 20));
    for (int i = 0; i < 20 && m_box->text() != kStored; ++i)
        m_box->undo();
    QCOMPARE(m_box->text(), kStored);
    m_box->redo();
    QCOMPARE(m_box->text(), kStored.left(kStored.size() - 20));
    m_box->undo();
    QCOMPARE(m_box->text(), kStored);
}

void TestBoxLength::pasteTakesWhatFits()
{
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    if (QApplication::clipboard()->text() != QStringLiteral("123456789"))
        QSKIP("no clipboard on this platform");
    QTest::keyClicks(m_box, "abcd");
    m_box->paste();
    QCOMPARE(m_box->text(), QStringLiteral("abcd123456"));
    m_box->setText(kStored);
    m_box->paste();
    QCOMPARE(m_box->text(), kStored);
}

QTEST_MAIN(TestBoxLength)
#include "tst_boxlength.moc"
