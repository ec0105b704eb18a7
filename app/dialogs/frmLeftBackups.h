#pragma once

#include "platform/files/LeftBackups.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

// The start's one window over the old content that in-place saves, killed part way, left in tmp/: each
// file with its backup on a line of its own, checked to have its old content put back. Nothing is checked
// at first, and until something is, Enter and Esc keep every backup; once a line is checked, Enter puts
// back what is checked. A backup whose file is unknown is listed, but cannot be checked.
class frmLeftBackups : public QDialog {
    Q_OBJECT

public:
    // `folder` is where the backups are, as the window names it.
    frmLeftBackups(const QList<platform::files::LeftBackup> &left, const QString &folder);

    // Shows the window modal; the backups checked to be put back, none when the user keeps them all.
    QList<platform::files::LeftBackup> ShowChoice();

    QLabel *lblReport = nullptr;
    QTreeWidget *lstBackups = nullptr;
    QLabel *lblUnknown = nullptr;
    QPushButton *cmmPutBack = nullptr;
    QPushButton *cmmKeep = nullptr;

private:
    void SetContainers(const QString &folder);
    void FillList();
    // The buttons follow the checks: the put back is offered, and is the default, once one is checked.
    void lstBackups_ItemChanged();
    QList<platform::files::LeftBackup> Checked() const;

    QList<platform::files::LeftBackup> left_;
};
