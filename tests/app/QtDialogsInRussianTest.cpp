#include "app/dialogs/frmSetting.h"
#include "app/documents/mdlFileOpen.h"
#include "platform/text/AnsiCodePage.h"
#include "tests/LoadedProgram.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace dialogs = platform::dialogs;

namespace {

// Qt's own dialogs and menus, opened as the user opens them in the program.
class QtDialogsInRussian : public LoadedProgram {
protected:
    // Every caption that the dialog shows: its buttons, labels and group titles.
    static QStringList captions(const QDialog &dialog)
    {
        QStringList shown;
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            shown.append(button->text());
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            shown.append(label->text());
        for (const QGroupBox *group : dialog.findChildren<QGroupBox *>())
            shown.append(group->title());
        return shown;
    }

    // The entries of the menu that a right click on `widget` opens.
    static QStringList contextMenu(QWidget *widget)
    {
        const QPoint at(5, 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &click);
        QStringList entries;
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                if (!action->isSeparator())
                    entries.append(action->text().section(u'\t', 0, 0));
            menu->close();
        }
        return entries;
    }

    TempFolder files;
};

TEST_F(QtDialogsInRussian, ThePrintDialogTheFolderPickerAndTheTextBoxMenusSpeakRussian)
{
    const QString page = files.write("page.html", platform::text::StringToAnsi(QStringLiteral("<p>Текст</p>")));
    ASSERT_TRUE(mdlFile::OpenDocumentFile(page, QStringLiteral("page.html"), 0, 0));

    QStringList print, picker, menu;
    dialogs::SetDialogHook([&](QDialog &dialog) {
        if (qobject_cast<QPrintDialog *>(&dialog)) {
            print = captions(dialog);
        } else if (qobject_cast<QFileDialog *>(&dialog)) {
            picker = captions(dialog);
        } else if (auto *settings = qobject_cast<frmSetting *>(&dialog)) {
            settings->show();
            menu = contextMenu(settings->txtDialogs_Open_Path);
            QToolBar *bar = settings->tlbDialogs_Path[0];
            QTest::mouseClick(bar->widgetForAction(bar->actions().first()), Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    });
    mdlLoad::PrintSetup = true;
    main()->mnuFile_Print->trigger();
    main()->mnuServis_Setting_Click();

    struct Case {
        const char *where;
        const QStringList &shown;
        QStringList russian, english;
    } cases[] = {
        {"print dialog", print, {"Принтер", "&Печать", "Отмена", "&Параметры >>", "Страницы с", "Количество копий:"},
         {"Printer", "&Print", "Cancel", "&Options >>"}},
        {"folder picker", picker, {"Перейти к:", "&Выбрать", "Отмена"}, {"Look in:", "&Choose", "Cancel"}},
        {"a text box's menu", menu, {"&Копировать", "В&ставить", "Выделить всё"}, {"&Copy", "&Paste", "Select All"}},
    };
    for (const Case &c : cases) {
        for (const QString &text : c.russian)
            EXPECT_TRUE(c.shown.contains(text)) << c.where << ": " << text.toStdString() << " in " << testing::PrintToString(c.shown);
        for (const QString &text : c.english)
            EXPECT_FALSE(c.shown.contains(text)) << c.where << ": " << text.toStdString();
    }
}

// A text that is not wholly Russian: a Latin word in small letters (designations such as A4, ANSI B and
// DL are capitals; the Japanese envelopes' designations Chou, Kaku and You are as printers print them, and
// the catalogue writes "x" between a width and a height) or the word US, the decimetre that the catalogue
// writes for the inch, or a decimal point.
bool NotRussian(const QString &text)
{
    static const QRegularExpression englishWord(QStringLiteral("\\b[A-Za-z]*[a-z][A-Za-z]*\\b"));
    static const QStringList designations = {"Chou", "Kaku", "You", "x"};
    for (const QRegularExpressionMatch &word : englishWord.globalMatch(text))
        if (!designations.contains(word.captured()))
            return true;
    static const QRegularExpression decimalPoint(QStringLiteral("\\d\\.\\d"));
    return text.contains(QStringLiteral("дм")) || text.contains(decimalPoint) || text.contains(QStringLiteral(" US"));
}

// The print dialog's properties, opened from the print dialog as the user opens them: every paper size that
// Qt knows by its Russian name, sizes in inches with a decimal comma, and the measures in the unit the user
// picks, with that unit.
TEST_F(QtDialogsInRussian, ThePrintDialogsPropertiesNamePaperSizesAndUnitsInRussian)
{
    const QString page = files.write("page.html", platform::text::StringToAnsi(QStringLiteral("<p>Текст</p>")));
    ASSERT_TRUE(mdlFile::OpenDocumentFile(page, QStringLiteral("page.html"), 0, 0));

    QStringList shown, papers, units;
    QString width;
    dialogs::SetDialogHook([&](QDialog &dialog) {
        if (!qobject_cast<QPrintDialog *>(&dialog))
            return int(QDialog::Rejected);
        dialog.show();
        QPushButton *propertiesButton = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("С&войства"))
                propertiesButton = button;
        if (!propertiesButton)
            return int(QDialog::Rejected);
        // The properties run modal over the print dialog until closed.
        QTimer::singleShot(0, [&] {
            auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!properties || properties == &dialog)
                return;
            for (const QComboBox *box : properties->findChildren<QComboBox *>())
                for (int i = 0; i < box->count(); ++i)
                    shown.append(box->itemText(i));
            for (const QAbstractSpinBox *box : properties->findChildren<QAbstractSpinBox *>())
                shown.append(box->text());
            for (const QTabWidget *tabs : properties->findChildren<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i)
                    shown.append(tabs->tabText(i));
            shown.append(captions(*properties));
            auto *paper = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            auto *unit = properties->findChild<QComboBox *>(QStringLiteral("unitCombo"));
            auto *pageWidth = properties->findChild<QAbstractSpinBox *>(QStringLiteral("pageWidth"));
            if (paper && unit && pageWidth) {
                for (int i = 0; i < paper->count(); ++i)
                    papers.append(paper->itemText(i));
                for (int i = 0; i < unit->count(); ++i)
                    units.append(unit->itemText(i));
                // The user picks the inch, the unit after the millimetre, from the keyboard.
                unit->setFocus();
                QTest::keyClick(unit, Qt::Key_Down);
                width = pageWidth->text();
            }
            properties->reject();
        });
        QTest::mouseClick(propertiesButton, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    mdlLoad::PrintSetup = true;
    main()->mnuFile_Print->trigger();

    ASSERT_FALSE(papers.isEmpty()) << "the print dialog's properties showed no paper sizes";
    // Every size that Qt knows, "Особый" among them (Qt's own list leaves the last one off).
    EXPECT_GE(papers.size(), int(QPageSize::LastPageSize));
    for (const QString &text : shown)
        EXPECT_FALSE(NotRussian(text)) << text.toStdString();
    struct Case {
        QPageSize::PageSizeId size;
        const char *name;
    } cases[] = {
        {QPageSize::Letter, "Письмо / ANSI A"},
        {QPageSize::Legal, "Юридический"},
        {QPageSize::Executive, "Деловой (7,5 x 10 дюйм.)"},
        {QPageSize::Folio, "Фолио (8,27 x 13 дюйм.)"},
        {QPageSize::Ledger, "Гроссбух / ANSI B"},
        {QPageSize::A4, "A4"},
        {QPageSize::A4Small, "A4 малый"},
        {QPageSize::JisB5, "JIS B5"},
        {QPageSize::Imperial7x9, "7 x 9 дюйм."},
        {QPageSize::FanFoldUS, "Фальцованный американский (14,875 x 11 дюйм.)"},
        {QPageSize::Envelope10, "Конверт США №10"},
        {QPageSize::EnvelopeC5, "Конверт C5"},
        {QPageSize::EnvelopeMonarch, "Конверт «Монарх»"},
        {QPageSize::EnvelopeKaku2, "Конверт Kaku 2"},
        {QPageSize::Custom, "Особый"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(papers.value(int(c.size)), QString::fromUtf8(c.name));
    EXPECT_TRUE(units.contains(QStringLiteral("Дюймы (дюйм.)"))) << testing::PrintToString(units);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d дюйм\\.$")).match(width).hasMatch()) << width.toStdString();

    // The names that a printer's own list of sizes gives, the one the dialog leaves off among them, and
    // those that Qt makes up for a size of the printer's own.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QString name = QPageSize::name(QPageSize::PageSizeId(id));
        EXPECT_FALSE(NotRussian(name)) << name.toStdString();
    }
    EXPECT_EQ(QPageSize(QSizeF(8.5, 11.25), QPageSize::Inch).name(), QStringLiteral("Особый (8,5 дюйм. x 11,25 дюйм.)"));
    EXPECT_EQ(QPageSize(QSizeF(100.5, 200), QPageSize::Millimeter).name(), QStringLiteral("Особый (100,5 мм x 200 мм)"));
}

} // namespace
