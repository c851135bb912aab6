#include "platform/widgets/StandardTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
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
