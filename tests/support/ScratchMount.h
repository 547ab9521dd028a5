#pragma once

// A small file system of its own, made in an image file and mounted while one of these lives, for
// tests of what a real file system does: btrfs or xfs on a loop device, or FAT through the fusefat
// driver. Needs root and the tools (btrfs-progs, xfsprogs, dosfstools, fusefat); reason() says why
// it is not mounted.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

class ScratchMount {
public:
    enum class Kind { Btrfs, Xfs, FatThroughFuse };

    ScratchMount(Kind kind, qint64 bytes)
    {
        const Way way = wayOf(kind);
        const QString mkfs = tool(way.mkfs), driver = tool(way.driver);
        if (::geteuid() != 0) {
            m_reason = "needs root to mount a file system";
            return;
        }
        if (mkfs.isEmpty() || driver.isEmpty()) {
            m_reason = QString(way.packages) + " not installed";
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
        if (!run(mkfs, way.mkfsOptions + QStringList{image})) {
            m_reason = mkfs + " failed";
            return;
        }
        m_mounted = run(driver, way.driverOptions + QStringList{image, path()});
        if (!m_mounted)
            m_reason = QString("cannot mount ") + way.how + " here";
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

    // On btrfs, turns quotas on and lets the disk's files take `headroom` bytes more than they do now.
    bool limitQuota(qint64 headroom) const
    {
        QProcess show;
        const QString btrfs = tool("btrfs");
        if (!run(btrfs, {"quota", "enable", path()}) || !run(btrfs, {"quota", "rescan", "-W", path()}))
            return false;
        show.start(btrfs, {"qgroup", "show", "-r", "--raw", "--sync", path()});
        if (!show.waitForFinished(60000))
            return false;
        // The top subvolume's line: "0/5  <referenced>  <exclusive>  <limit>  ...".
        for (const QByteArray& line : show.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 1 && fields[0] == "0/5")
                return run(btrfs, {"qgroup", "limit", QString::number(fields[1].toLongLong() + headroom), path()});
        }
        return false;
    }

private:
    struct Way {
        const char* mkfs;
        QStringList mkfsOptions;
        const char* driver;
        QStringList driverOptions;
        const char* packages;
        const char* how;
    };
    static Way wayOf(Kind kind)
    {
        switch (kind) {
        case Kind::Btrfs:
            return {"mkfs.btrfs", {"-q"}, "mount", {"-o", "loop"}, "btrfs-progs", "btrfs on a loop device"};
        case Kind::Xfs:
            return {"mkfs.xfs", {"-q", "-m", "reflink=1"}, "mount", {"-o", "loop"}, "xfsprogs", "xfs on a loop device"};
        case Kind::FatThroughFuse:
            break;
        }
        return {"mkfs.vfat", {"-F", "32"}, "fusefat", {"-o", "rw+"}, "dosfstools or fusefat", "FAT through FUSE"};
    }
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
