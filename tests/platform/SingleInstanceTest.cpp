#include "platform/core/SingleInstance.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Another process holding `program`'s lock in `folder`, until its input closes or it is killed.
class Holder
{
public:
    Holder(const QString& program, const QString& folder)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER), {program, folder});
        m_process.waitForReadyRead(10000);
        m_said = m_process.readLine().trimmed();
    }
    ~Holder()
    {
        if (m_process.state() != QProcess::NotRunning)
            crash();
    }

    bool held() const { return m_said == "held"; }
    void quit()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_said;
};

} // namespace

TEST(SingleInstance, ASecondHolderInThisProcessIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    platform::SingleInstance first;
    platform::SingleInstance second;
    ASSERT_TRUE(first.acquire("Liverybox", dir.path()));
    EXPECT_TRUE(first.acquire("Liverybox", dir.path())); // held already
    EXPECT_FALSE(second.acquire("Liverybox", dir.path()));
    EXPECT_EQ(second.error(), "");

    platform::SingleInstance other;
    EXPECT_TRUE(other.acquire("Bannerwell", dir.path())); // another program runs side by side

    first.release();
    EXPECT_TRUE(second.acquire("Liverybox", dir.path()));
}

TEST(SingleInstance, AnotherProcessHoldsTheLockForItsLife)
{
    QTemporaryDir dir;
    Holder holder("Liverybox", dir.path());
    ASSERT_TRUE(holder.held());
    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", dir.path()));

    holder.quit();
    EXPECT_TRUE(instance.acquire("Liverybox", dir.path()));
}

TEST(SingleInstance, TheLockOfACrashedRunIsTakenOver)
{
    QTemporaryDir dir;
    Holder holder("Bannerwell", dir.path());
    ASSERT_TRUE(holder.held());
    holder.crash();
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("Bannerwell.lock"))); // left behind, naming a dead process

    platform::SingleInstance instance;
    EXPECT_TRUE(instance.acquire("Bannerwell", dir.path()));
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockIsReported)
{
    QTemporaryDir dir;
    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", dir.filePath("missing")));
    EXPECT_TRUE(instance.error().contains("Liverybox.lock")) << instance.error().toStdString();
    EXPECT_FALSE(platform::SingleInstance::runtimeFolder().isEmpty());
}
