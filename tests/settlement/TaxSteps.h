#pragma once

// The retirement income tax steps as a statement or receipt page prints them (the items
// "qrlTAX_CAPTIONn", "qrlTAX_AMTn", "qrlTAX_NOTEn"), and a check that a reader can follow them:
// each printed figure comes out of the lines above it by the rule its note states, with the
// figures of the law (근속연수공제, 환산급여공제, the basic rates) as the domain notes give them.

#include "platform/print/Report.h"

#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <algorithm>
#include <gtest/gtest.h>

namespace insa::test {

struct PrintedStep
{
    QString caption;
    qint64 amount = 0;
    QString note;
};

inline qint64 printedAmount(QString text)
{
    return text.remove(u',').toLongLong();
}

// The steps of a page, up to the first empty line.
inline QVector<PrintedStep> printedSteps(const print::Report::Page &page)
{
    QVector<PrintedStep> steps;
    for (int i = 0;; ++i) {
        const QString caption = page.text(QStringLiteral("qrlTAX_CAPTION%1").arg(i));
        if (caption.isEmpty())
            break;
        steps << PrintedStep { caption, printedAmount(page.text(QStringLiteral("qrlTAX_AMT%1").arg(i))),
            page.text(QStringLiteral("qrlTAX_NOTE%1").arg(i)) };
    }
    return steps;
}

// 근속연수공제 of n years for a leaving year: the table of 2020–2022 or the one from 2023.
inline qint64 serviceYearsDeduction(qint64 n, int year)
{
    const bool from2023 = year >= 2023;
    const qint64 bands[][3]
        = { { 0, from2023 ? 1000000 : 300000, 0 }, { 5, from2023 ? 5000000 : 1500000, from2023 ? 2000000 : 500000 },
              { 10, from2023 ? 15000000 : 4000000, from2023 ? 2500000 : 800000 },
              { 20, from2023 ? 40000000 : 12000000, from2023 ? 3000000 : 1200000 } };
    if (n <= 5)
        return bands[0][1] * n;
    const auto &b = n <= 10 ? bands[1] : n <= 20 ? bands[2] : bands[3];
    return b[1] + b[2] * (n - b[0]);
}

// 환산급여공제 of the converted pay (2020–2025).
inline qint64 conversionDeduction(qint64 c)
{
    const qint64 bands[][3] = { { 300000000, 151700000, 35 }, { 100000000, 61700000, 45 }, { 70000000, 45200000, 55 },
        { 8000000, 8000000, 60 } };
    for (const auto &b : bands)
        if (c > b[0])
            return b[1] + (c - b[0]) * b[2] / 100;
    return c;
}

// The basic rates on a tax base up to 88,000,000 (2020–2022 and from 2023); -1 above.
inline qint64 basicRateTax(qint64 base, int year)
{
    const bool from2023 = year >= 2023;
    const qint64 first = from2023 ? 14000000 : 12000000, second = from2023 ? 50000000 : 46000000;
    if (base <= first)
        return base * 6 / 100;
    if (base <= second)
        return first * 6 / 100 + (base - first) * 15 / 100;
    if (base <= 88000000)
        return first * 6 / 100 + (second - first) * 15 / 100 + (base - second) * 24 / 100;
    return -1;
}

inline qint64 cutToTens(qint64 v)
{
    return v - v % 10;
}

// Checks the steps of a page against each other. `pay` is the printed retirement pay and other
// payments (퇴직금 + 퇴직위로금), `endDate` the leaving date; `withholding` whether the page prints
// the withholding lines after the decided tax (the statement) or stops there (the receipt).
inline void expectStepsFollow(const QVector<PrintedStep> &steps, qint64 pay, const QString &endDate, bool withholding)
{
    ASSERT_FALSE(steps.isEmpty());
    const bool converted = endDate >= u"2016-01-01";
    const int year = endDate.left(4).toInt();
    auto at = [&](const char *caption) -> const PrintedStep & {
        for (const PrintedStep &s : steps)
            if (s.caption == QString::fromUtf8(caption))
                return s;
        ADD_FAILURE() << "no line " << caption;
        static const PrintedStep none;
        return none;
    };
    auto amount = [&](const char *caption) { return at(caption).amount; };
    // The note of a line names the lines its figure comes from.
    auto noteNames = [&](const char *caption, std::initializer_list<const char *> names) {
        for (const char *name : names)
            EXPECT_TRUE(at(caption).note.contains(QString::fromUtf8(name)))
                << caption << ": \"" << at(caption).note.toStdString() << "\" names no " << name;
    };
    QStringList captions;
    for (const PrintedStep &s : steps)
        captions << s.caption;
    const QString local = endDate < u"2010-01-01" ? QStringLiteral("주민세") : QStringLiteral("지방소득세");
    QStringList expected = converted ? QStringList { "퇴직소득금액", "근속연수공제", "환산급여", "환산급여공제",
        "퇴직소득과세표준", "환산산출세액", "산출세액", "기납부세액", "결정세액" }
                                     : QStringList { "퇴직급여액", "퇴직소득공제", "퇴직소득과세표준", "연평균과세표준",
                                           "연평균산출세액", "산출세액", "세액공제", "결정세액" };
    if (withholding)
        expected << QStringLiteral("이연퇴직소득세") << QStringLiteral("소득세") << local
                 << QStringLiteral("퇴직금(공제차감)");
    ASSERT_EQ(captions, expected);

    // The years the tax counts, as the notes print them ("… ÷ 8년").
    const QRegularExpressionMatch years
        = QRegularExpression(QStringLiteral("(\\d+)년")).match(at(converted ? "환산급여" : "연평균과세표준").note);
    ASSERT_TRUE(years.hasMatch());
    const qint64 n = years.captured(1).toLongLong();
    ASSERT_GT(n, 0);
    const PrintedStep &income = steps.first();
    // Interim pay added to the income is named with its amount in the note.
    const QRegularExpressionMatch interim
        = QRegularExpression(QStringLiteral("중간정산 퇴직금 ([\\d,]+)")).match(income.note);
    EXPECT_EQ(income.amount, pay + (interim.hasMatch() ? printedAmount(interim.captured(1)) : 0));
    noteNames(income.caption.toUtf8().constData(), { "퇴직금", "퇴직위로금" });

    qint64 decided = 0;
    if (converted) {
        const qint64 p = income.amount;
        EXPECT_EQ(amount("근속연수공제"), std::min(p, serviceYearsDeduction(n, year)));
        noteNames("근속연수공제", { "근속연수" });
        EXPECT_EQ(amount("환산급여"), (p - amount("근속연수공제")) * 12 / n);
        noteNames("환산급여", { "퇴직소득금액", "근속연수공제", "× 12", "÷" });
        EXPECT_EQ(amount("환산급여공제"), conversionDeduction(amount("환산급여")));
        noteNames("환산급여공제", { "환산급여" });
        EXPECT_EQ(amount("퇴직소득과세표준"), std::max<qint64>(0, amount("환산급여") - amount("환산급여공제")));
        noteNames("퇴직소득과세표준", { "환산급여", "환산급여공제" });
        EXPECT_EQ(amount("환산산출세액"), basicRateTax(amount("퇴직소득과세표준"), year));
        noteNames("환산산출세액", { "퇴직소득과세표준", "기본세율" });
        EXPECT_EQ(amount("산출세액"), amount("환산산출세액") * n / 12);
        noteNames("산출세액", { "환산산출세액", "÷ 12", "×" });
        EXPECT_EQ(amount("결정세액"), std::max<qint64>(0, amount("산출세액") - amount("기납부세액")));
        noteNames("결정세액", { "산출세액", "기납부세액" });
        decided = amount("결정세액");
    } else {
        EXPECT_EQ(amount("퇴직소득과세표준"), income.amount - amount("퇴직소득공제"));
        noteNames("퇴직소득과세표준", { "퇴직급여액", "퇴직소득공제" });
        EXPECT_EQ(amount("연평균과세표준"), amount("퇴직소득과세표준") / n);
        noteNames("연평균과세표준", { "퇴직소득과세표준", "÷" });
        noteNames("연평균산출세액", { "연평균과세표준" });
        EXPECT_EQ(amount("산출세액"), amount("연평균산출세액") * n);
        noteNames("산출세액", { "연평균산출세액", "×" });
        EXPECT_EQ(amount("결정세액"), amount("산출세액") - amount("세액공제"));
        noteNames("결정세액", { "산출세액", "세액공제" });
        decided = amount("결정세액");
    }
    if (!withholding)
        return;
    const qint64 deferred = amount("이연퇴직소득세");
    EXPECT_EQ(amount("소득세"), cutToTens(decided - deferred));
    noteNames("소득세", { "결정세액", "이연퇴직소득세", "10원 미만 절사" });
    EXPECT_EQ(at(local.toUtf8().constData()).amount, cutToTens((decided - deferred) / 10));
    noteNames(local.toUtf8().constData(), { "결정세액", "이연퇴직소득세", "10%" });
    EXPECT_EQ(amount("퇴직금(공제차감)"), pay - amount("소득세") - at(local.toUtf8().constData()).amount);
    noteNames("퇴직금(공제차감)", { "퇴직금", "퇴직위로금", "소득세" });
}

} // namespace insa::test
