/*
 * Builds the start-up window that lists backups left by interrupted saves and kept text of unsaved
 * documents, one checkable line each. The constructor fills the two lists from left_ and texts_ in
 * order, so row i of a list is element i of its QList, then sizes the window to the names. Every
 * check change calls RefreshButtons, which moves the default button. ShowChoice runs the window
 * modal, and only on accept maps the checked rows back through Checked. Put back accepts and Keep
 * rejects, so keeping everything returns an empty Choice.
 */
#include "app/dialogs/frmLeftBackups.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/widgets/PlainTip.h"
#include "platform/widgets/RowItemsView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A path as one line: a line end in a file's name shows as "↵", a tab as "→", any other control
// character as "�", in the fonts that every system has.
QString Shown(const QString &path)
{
    // Characters are replaced one for one, so the text keeps its length and stays on one line:
    // "a\tb\n" shows as "a→b↵".
    QString shown = path;
    for (QChar &c : shown)
        if (c == u'\n' || c == u'\r')
            c = QChar(0x21B5);
        else if (c == u'\t')
            c = QChar(0x2192);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(QChar::ReplacementCharacter);
    return shown;
}

QString FileName(const QString &path)
{
    // With no "/" in the path, lastIndexOf gives -1 and the whole path is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Title(bool backups, bool texts)
{
    // The title names the lists that have lines. With no kept texts only backups are named, even
    // when there are none.
    if (!texts)
        return QStringLiteral("Прежнее содержимое файлов");
    return backups ? QStringLiteral("Прежнее содержимое файлов и несохраненный текст документов")
                   : QStringLiteral("Несохраненный текст документов");
}

// A list of one line per file or document, its copy in tmp/ beside it, named as `name` says.
QTreeWidget *MakeList(QWidget *parent, const QString &name, const QStringList &headers)
{
    QTreeWidget *list = new platform::widgets::RowItemsView<QTreeWidget>(parent);
    list->setAccessibleName(name);
    // Column 0 holds the file or document, column 1 the copy's file name.
    list->setColumnCount(2);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    // Eliding in the middle keeps both the start of a long path and its file name in view.
    list->setTextElideMode(Qt::ElideMiddle);
    list->header()->setStretchLastSection(false);
    // The name column takes the spare width. The copy column fits its text, and the constructor
    // reads that width through sectionSizeHint.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}

// A line of `list`: what is kept, then its copy, each with its whole path as its tip; unchecked, or one
// that cannot be checked when `named` is empty (`unnamed` shows instead).
void AddLine(QTreeWidget *list, const QString &named, const QString &unnamed, const QString &copy)
{
    // Each line is appended, so rows keep the order of the calls; Checked depends on this.
    auto *item = new QTreeWidgetItem(list);
    item->setText(1, Shown(FileName(copy)));
    item->setToolTip(1, platform::widgets::PlainTipText(Shown(copy)));
    // An unnamed line is disabled and has no check box, so it is never counted by Checked, and
    // column 0 gets no tip.
    if (named.isEmpty()) {
        item->setText(0, unnamed);
        item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        return;
    }
    item->setText(0, Shown(named));
    item->setToolTip(0, platform::widgets::PlainTipText(Shown(named)));
    // Named lines start unchecked, as the window promises.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

bool IsChecked(const QTreeWidget *list, int row)
{
    // Only a full check counts.
    return list->topLevelItem(row)->checkState(0) == Qt::Checked;
}

} // namespace

frmLeftBackups::frmLeftBackups(const QList<platform::files::LeftBackup> &left,
                               const QList<platform::files::KeptText> &texts, const QString &folder)
    : left_(left), texts_(texts)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The title is chosen by which lists have lines.
    setWindowTitle(Title(!left_.isEmpty(), !texts_.isEmpty()));
    SetContainers(folder);
    FillList();
    FillTexts();
    RefreshButtons();
    // Room for the longest names, within the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The width is capped at three quarters of the screen, or 1024 pixels with no screen: 1920
    // pixels allow 1440.
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : 1024;
    const int copies = std::max(lstBackups->header()->sectionSizeHint(1), lstTexts->header()->sectionSizeHint(1));
    // Room for the copy column plus 60 wide characters, kept between 560 pixels and the cap; the
    // height is at least 360.
    const int wanted = copies + lstBackups->fontMetrics().horizontalAdvance(QString(60, u'ж'));
    resize(std::clamp(wanted, 560, most), std::max(sizeHint().height(), 360));
}

void frmLeftBackups::SetContainers(const QString &folder)
{
    lblReport = new QLabel(QStringLiteral("Запись этих файлов была прервана. Сами файлы могут быть пусты или "
                                          "записаны не полностью, их прежнее содержимое сохранено в папке ") +
                               Shown(folder) +
                               QStringLiteral(".\nОтметьте файлы, которым нужно вернуть прежнее содержимое. "
                                              "Копии остальных останутся на месте, и программа напомнит о них "
                                              "при следующем запуске."),
                           this);
    lblReport->setWordWrap(true);
    lstBackups = MakeList(this, QStringLiteral("Прежнее содержимое файлов"),
                          {QStringLiteral("Файл"), QStringLiteral("Копия прежнего содержимого")});
    lblUnknown = new QLabel(QStringLiteral("Если имя файла неизвестно, вернуть ему содержимое нельзя: копию можно "
                                           "открыть, а когда она станет не нужна, удалить."),
                            this);
    lblUnknown->setWordWrap(true);
    lblTexts = new QLabel(QStringLiteral("Работа программы была прервана, когда эти документы не были сохранены. "
                                         "Их текст сохранен в папке ") +
                              Shown(folder) +
                              QStringLiteral(".\nОтметьте документы, которые нужно открыть с этим текстом; файлы на "
                                             "диске не изменятся, пока документы не будут сохранены. Копии "
                                             "остальных останутся на месте, и программа напомнит о них при "
                                             "следующем запуске."),
                          this);
    lblTexts->setWordWrap(true);
    lstTexts = MakeList(this, QStringLiteral("Несохраненный текст документов"),
                        {QStringLiteral("Документ"), QStringLiteral("Копия текста")});
    cmmPutBack = new QPushButton(QStringLiteral("Вернуть отмеченные"), this);
    cmmKeep = new QPushButton(QStringLiteral("Оставить все"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmmPutBack);
    buttons->addWidget(cmmKeep);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblReport);
    layout->addWidget(lstBackups, 1);
    layout->addWidget(lblUnknown);
    layout->addWidget(lblTexts);
    layout->addWidget(lstTexts, 1);
    layout->addLayout(buttons);

    connect(lstBackups, &QTreeWidget::itemChanged, this, &frmLeftBackups::RefreshButtons);
    connect(lstTexts, &QTreeWidget::itemChanged, this, &frmLeftBackups::RefreshButtons);
    // Accept and reject pick what ShowChoice returns.
    connect(cmmPutBack, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmmKeep, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLeftBackups::FillList()
{
    // Set when any backup has no file name, so that the note about unknown names is shown only
    // then.
    bool unknown = false;
    for (const platform::files::LeftBackup &left : left_) {
        AddLine(lstBackups, left.file, QStringLiteral("(имя файла неизвестно)"), left.backup);
        unknown = unknown || left.file.isEmpty();
    }
    // A list with no lines is hidden, along with its label.
    lblReport->setVisible(!left_.isEmpty());
    lstBackups->setVisible(!left_.isEmpty());
    lblUnknown->setVisible(unknown);
    // The first row is made current, so the keyboard starts on a line.
    if (lstBackups->topLevelItemCount() > 0)
        lstBackups->setCurrentItem(lstBackups->topLevelItem(0));
}

void frmLeftBackups::FillTexts()
{
    for (const platform::files::KeptText &text : texts_) {
        const platform::files::KeptDocument &document = text.document;
        // A new document is named with a marker, any other by its file. A document that is not new
        // and has no file gets an empty line that cannot be checked.
        AddLine(lstTexts, document.isNew() ? document.name + QStringLiteral(" (новый документ)") : document.file,
                QString(), text.copy);
    }
    lblTexts->setVisible(!texts_.isEmpty());
    lstTexts->setVisible(!texts_.isEmpty());
    if (lstTexts->topLevelItemCount() > 0)
        lstTexts->setCurrentItem(lstTexts->topLevelItem(0));
}

void frmLeftBackups::RefreshButtons()
{
    const Choice checked = Checked();
    const bool any = !checked.backups.isEmpty() || !checked.texts.isEmpty();
    cmmPutBack->setEnabled(any);
    // Enter puts back once anything is checked; until then Enter keeps everything.
    cmmPutBack->setDefault(any);
    cmmKeep->setDefault(!any);
}

frmLeftBackups::Choice frmLeftBackups::Checked() const
{
    Choice checked;
    // Row numbers index left_ and texts_ directly, which holds because each element got exactly
    // one row, in order.
    for (int row = 0; row < lstBackups->topLevelItemCount(); ++row)
        if (IsChecked(lstBackups, row))
            checked.backups.append(left_[row]);
    for (int row = 0; row < lstTexts->topLevelItemCount(); ++row)
        if (IsChecked(lstTexts, row))
            checked.texts.append(texts_[row]);
    return checked;
}

frmLeftBackups::Choice frmLeftBackups::ShowChoice()
{
    (left_.isEmpty() ? lstTexts : lstBackups)->setFocus();
    // Keep, Esc or the close box give an empty Choice; only Put back returns the checked lines.
    return platform::dialogs::ShowModal(*this) == QDialog::Accepted ? Checked() : Choice();
}
