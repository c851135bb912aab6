#include "platform/widgets/StandardTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using insa::widgets::dialogStartPath;

TEST(StandardTexts, QuestionButtonsSpeakKorean)
{
    ASSERT_TRUE(insa::widgets::installStandardTexts(QCoreApplication::instance()))
        << "Qt's Korean translation (qt6-translations-l10n) is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("확인"), QStringLiteral("저장하시겠습니까?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("예")));
    // Qt's translation spells the answer "아니요" (the standard spelling of "아니오").
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("아니요")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("취소")));
}

TEST(StandardTexts, FileDialogsStartInTheLastOrTheDocumentsFolder)
{
    const QString docs = QStringLiteral("/home/clerk/Documents");
    const QString last = QStringLiteral("/data/filing");
    struct Case
    {
        QString dir, last, expected;
    };
    const Case cases[] = {
        { QString(), QString(), docs }, // nothing asked, no folder used yet
        { QString(), last, last }, // nothing asked: where the user last was
        { QStringLiteral("EA1234567.890"), QString(), docs + QStringLiteral("/EA1234567.890") },
        { QStringLiteral("EA1234567.890"), last, last + QStringLiteral("/EA1234567.890") },
        { QStringLiteral("/tmp/out.xls"), last, QStringLiteral("/tmp/out.xls") }, // the caller's path
        { QStringLiteral("report/out.xls"), last, QStringLiteral("report/out.xls") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(dialogStartPath(c.dir, c.last, docs), c.expected) << c.dir.toStdString();
}

// A user without a documents folder: the dialogs start in one made for them, or in the home
// folder when none can be made (a file in its place), never in the program's working folder.
TEST(StandardTexts, FileDialogsStartInADocumentsFolderMadeWhenMissing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
    ASSERT_FALSE(QFileInfo::exists(documents));

    EXPECT_EQ(insa::widgets::documentsFolder(), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(dialogStartPath(QStringLiteral("급여.xls"), QString(), insa::widgets::documentsFolder()),
        documents + QStringLiteral("/급여.xls"));

    ASSERT_TRUE(QDir(documents).removeRecursively());
    QFile blocker(documents);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(insa::widgets::documentsFolder(), home.path());
    EXPECT_NE(insa::widgets::documentsFolder(), QDir::currentPath());

    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
}
