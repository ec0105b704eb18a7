#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

// A folder of a FUSE file system: bindfs mirrors a temporary folder of its own there, as many FUSE file
// systems are, it takes no file without a name (open with O_TMPFILE fails with EOPNOTSUPP, as on vfat and
// exfat). Mounting needs root and bindfs, which tools/setup installs; ok() says whether it is there.
class FuseFolder {
public:
    FuseFolder()
    {
        QProcess bindfs;
        bindfs.start(QStringLiteral("bindfs"), {source_.path(), folder_.path()});
        mounted_ = bindfs.waitForFinished(30000) && bindfs.exitStatus() == QProcess::NormalExit &&
                   bindfs.exitCode() == 0;
    }
    ~FuseFolder()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    FuseFolder(const FuseFolder &) = delete;
    FuseFolder &operator=(const FuseFolder &) = delete;

    bool ok() const { return mounted_; }
    QString path(const QString &name) const { return folder_.filePath(name); }

private:
    QTemporaryDir source_;
    QTemporaryDir folder_;
    bool mounted_ = false;
};
