/*
 * Exercises ui::MenuBar and ui::Menu. The bar spans the whole width of its window at the height it
 * is given, measured in twips. A command placed on the bar itself fires Click from a mouse click
 * and from click() only while it is enabled. Commands in a drop-down can be found by object name
 * from the window, and stay silent when they or their drop-down are disabled.
 */
#include <ui/geometry.h>
#include <ui/menu.h>

#include <QAction>
#include <QWidget>
#include <QtTest>

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void barAcrossTheTop()
    {
        QWidget window;
        // The window is 7365 twips wide, so a bar of height 330 must measure 0, 0, 7365 and 330
        // for left, top, width and height.
        ui::place(&window, 0, 0, 7365, 6720);
        ui::MenuBar bar(&window, 330);
        const ui::TwipRect r = ui::geometry(&bar);
        QCOMPARE(r.left, 0.0);
        QCOMPARE(r.top, 0.0);
        QCOMPARE(r.width, 7365.0);
        QCOMPARE(r.height, 330.0);
    }

    void commandOnTheBar_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("enabled") << true << 1;
        QTest::newRow("disabled") << false << 0;
    }
    void commandOnTheBar()
    {
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        QWidget window;
        ui::place(&window, 0, 0, 7365, 6720);
        auto *bar = new ui::MenuBar(&window, 330);
        ui::Menu *back = bar->addCommand(QStringLiteral("Return"), QStringLiteral("<<Indietro"));
        QCOMPARE(back->objectName(), QStringLiteral("Return"));
        QCOMPARE(back->caption(), QStringLiteral("<<Indietro"));
        back->setEnabled(enabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int seen = 0;
        connect(back, &ui::Menu::Click, this, [&] { ++seen; });
        // Clicks the middle of the command's own area on the bar, as a user would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(back->action()).center());
        QCOMPARE(seen, clicks);
        // click() follows the same rule as the mouse: the disabled row stays at 0, and the enabled
        // row reaches 2.
        back->click();
        QCOMPARE(seen, 2 * clicks);
    }

    void commandsOfADropDown()
    {
        QWidget window;
        auto *bar = new ui::MenuBar(&window, 330);
        ui::Menu *menu = bar->addDropDown(QStringLiteral("Menu_Image"), QStringLiteral("Immagine"));
        ui::Menu *load = menu->addCommand(QStringLiteral("UP_images"), QStringLiteral("Carica"));
        ui::Menu *remove
            = menu->addCommand(QStringLiteral("Delete_Images"), QStringLiteral("Elimina"));
        remove->setEnabled(false);
        // Found from the window through the bar and the drop-down, so the object name alone is
        // enough to reach a command.
        QCOMPARE(window.findChild<ui::Menu *>(QStringLiteral("Delete_Images")), remove);
        QStringList seen;
        connect(load, &ui::Menu::Click, this, [&] { seen << QStringLiteral("Carica"); });
        connect(remove, &ui::Menu::Click, this, [&] { seen << QStringLiteral("Elimina"); });
        load->click();
        remove->click();
        // Clicking the drop-down itself fires none of its commands, so only "Carica" has been
        // recorded so far.
        menu->click();
        QCOMPARE(seen, QStringList {QStringLiteral("Carica")});
        remove->setEnabled(true);
        remove->click();
        QCOMPARE(seen, (QStringList {QStringLiteral("Carica"), QStringLiteral("Elimina")}));
        // Nothing inside a drop-down that is switched off can be chosen.
        menu->setEnabled(false);
        load->click();
        QCOMPARE(seen.size(), 2);
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
