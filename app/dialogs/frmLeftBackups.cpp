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
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

frmLeftBackups::frmLeftBackups(const QList<platform::files::LeftBackup> &left, const QString &folder)
    : left_(left)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Прежнее содержимое файлов"));
    SetContainers(folder);
    FillList();
    lstBackups_ItemChanged();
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
    lstBackups = new platform::widgets::RowItemsView<QTreeWidget>(this);
    lstBackups->setAccessibleName(QStringLiteral("Прежнее содержимое файлов"));
    lstBackups->setColumnCount(2);
    lstBackups->setHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Копия прежнего содержимого")});
    lstBackups->setRootIsDecorated(false);
    lstBackups->setUniformRowHeights(true);
    lstBackups->setTextElideMode(Qt::ElideMiddle);
    lstBackups->header()->setStretchLastSection(false);
    lstBackups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstBackups->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lblUnknown = new QLabel(QStringLiteral("Если имя файла неизвестно, вернуть ему содержимое нельзя: копию можно "
                                           "открыть, а когда она станет не нужна, удалить."),
                            this);
    lblUnknown->setWordWrap(true);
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
    layout->addLayout(buttons);

    connect(lstBackups, &QTreeWidget::itemChanged, this, &frmLeftBackups::lstBackups_ItemChanged);
    connect(cmmPutBack, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmmKeep, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLeftBackups::FillList()
{
    bool unknown = false;
    for (const platform::files::LeftBackup &left : left_) {
        auto *item = new QTreeWidgetItem(lstBackups);
        item->setText(1, Shown(FileName(left.backup)));
        item->setToolTip(1, platform::widgets::PlainTipText(Shown(left.backup)));
        if (left.file.isEmpty()) {
            unknown = true;
            item->setText(0, QStringLiteral("(имя файла неизвестно)"));
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            continue;
        }
        item->setText(0, Shown(left.file));
        item->setToolTip(0, platform::widgets::PlainTipText(Shown(left.file)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    lblUnknown->setVisible(unknown);
    if (lstBackups->topLevelItemCount() > 0)
        lstBackups->setCurrentItem(lstBackups->topLevelItem(0));
    // Room for the longest names, within the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : 1024;
    const int wanted = lstBackups->header()->sectionSizeHint(1) +
                       lstBackups->fontMetrics().horizontalAdvance(QString(60, u'ж'));
    resize(std::clamp(wanted, 560, most), std::max(sizeHint().height(), 360));
}

void frmLeftBackups::lstBackups_ItemChanged()
{
    const bool any = !Checked().isEmpty();
    cmmPutBack->setEnabled(any);
    cmmPutBack->setDefault(any);
    cmmKeep->setDefault(!any);
}

QList<platform::files::LeftBackup> frmLeftBackups::Checked() const
{
    QList<platform::files::LeftBackup> checked;
    for (int row = 0; row < lstBackups->topLevelItemCount(); ++row)
        if (lstBackups->topLevelItem(row)->checkState(0) == Qt::Checked)
            checked.append(left_[row]);
    return checked;
}

QList<platform::files::LeftBackup> frmLeftBackups::ShowChoice()
{
    lstBackups->setFocus();
    return platform::dialogs::ShowModal(*this) == QDialog::Accepted ? Checked() : QList<platform::files::LeftBackup>();
}
