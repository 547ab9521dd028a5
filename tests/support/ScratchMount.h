#pragma once

// A small file system of its own, made in an image file and mounted while one of these lives, for
// tests of what a real file system does: btrfs on a loop device, or FAT through the fusefat driver.
// Needs root and the tools (btrfs-progs, dosfstools, fusefat); reason() says why it is not mounted.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

class ScratchMount {
public:
    enum class Kind { Btrfs, FatThroughFuse };

    ScratchMount(Kind kind, qint64 bytes)
    {
        const bool btrfs = kind == Kind::Btrfs;
        const QString mkfs = tool(btrfs ? "mkfs.btrfs" : "mkfs.vfat");
        const QString driver = tool(btrfs ? "mount" : "fusefat");
        if (::geteuid() != 0) {
            m_reason = "needs root to mount a file system";
            return;
        }
        if (mkfs.isEmpty() || driver.isEmpty()) {
            m_reason = QString(btrfs ? "btrfs-progs" : "dosfstools or fusefat") + " not installed";
            return;
        }
        // Other users reach the mount point, as they would any disk's.
        QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7755));
        const QString image = m_dir.filePath("image");
        QFile file(image);
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir("mnt") || !file.open(QIODevice::WriteOnly) || !file.resize(bytes)) {
            m_reason = "cannot make an image file";
            return;
        }
        file.close();
        if (!run(mkfs, btrfs ? QStringList{"-q", image} : QStringList{"-F", "32", image})) {
            m_reason = mkfs + " failed";
            return;
        }
        m_mounted = run(driver, btrfs ? QStringList{"-o", "loop", image, path()} : QStringList{"-o", "rw+", image, path()});
        if (!m_mounted)
            m_reason = "cannot mount " + QString(btrfs ? "btrfs on a loop device" : "FAT through FUSE") + " here";
    }
    ~ScratchMount()
    {
        if (m_mounted && !run(tool("umount"), {path()}))
            run(tool("umount"), {"-l", path()});
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString path() const { return m_dir.filePath("mnt"); }

private:
    static QString tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
    }
    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
