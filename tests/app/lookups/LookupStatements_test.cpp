#include "framework/lookup/PopupBtn.h"
#include "framework/shell/StartupForms.h"
#include "tests/app/screens/DemoCompany.h"

#include <QRegularExpression>

namespace {

// The pieces of a statement from each "like" to the next one (or the end) that name no escape
// character: a typed "%" or "_", escaped by the look-up button, would then match nothing.
QStringList likesWithoutEscape(const QString &sql)
{
    static const QRegularExpression like(QStringLiteral("\\blike\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escape(QStringLiteral("\\bescape\\b"), QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> starts;
    for (auto m = like.globalMatch(sql); m.hasNext();)
        starts << m.next().capturedStart();
    QStringList out;
    for (int i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) : sql.size();
        const QString piece = sql.mid(starts.at(i), end - starts.at(i));
        if (!piece.contains(escape))
            out << piece.simplified();
    }
    return out;
}

TEST(LookupStatements, FindsALikeWithoutEscape)
{
    const struct
    {
        const char *sql;
        QStringList found;
    } cases[] = {
        { "select A from T where A like :pA || '%' ESCAPE '!'", {} },
        { "where (A like '%' || :p escape '!' or B LIKE '%' || :p ESCAPE '!')", {} },
        { "where (A like '%' || :p or B like '%' || :p ESCAPE '!')", { "like '%' || :p or B" } },
        { "where A LIKE :p order by A", { "LIKE :p order by A" } },
        { "select LIKE_YN from T", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(likesWithoutEscape(QString::fromLatin1(c.sql)), c.found) << c.sql;
}

// Every look-up button of every built screen and hidden start-up form writes each LIKE of its
// statements with an escape character, as set up when the form is created and after the press
// refreshed it.
class LookupStatementsTest : public insa::test::DemoCompanyTest
{
protected:
    void check(const QString &form, QWidget *screen)
    {
        for (TPopupBtn *button : screen->findChildren<TPopupBtn *>()) {
            const QString where = form + u'.' + button->objectName();
            auto expectEscaped = [&where, button](const char *when) {
                for (const QStringList *sql : { &button->SQL(), &button->LinkSQL() }) {
                    const QStringList found = likesWithoutEscape(sql->join(u'\n'));
                    EXPECT_TRUE(found.isEmpty()) << where.toStdString() << " " << when << ": "
                                                 << found.join(QStringLiteral(" / ")).toStdString() << "\n"
                                                 << sql->join(u'\n').toStdString();
                }
            };
            expectEscaped("after creation");
            if (!button->OnMouseUp)
                continue;
            try {
                button->OnMouseUp(button);
            } catch (const std::exception &) {
                continue; // a press that needs more of its form than creation gives
            }
            expectEscaped("after a press");
        }
    }
};

TEST_F(LookupStatementsTest, EveryLikeOfALookupHasItsEscape)
{
    int visited = 0;
    for (const QString &id : ProgramRegistry::programIds())
        if (ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
            visited
                += visit(
                       id, [&id] { return ProgramRegistry::create(id); }, [&](QWidget *screen) { check(id, screen); })
                ? 1
                : 0;
    for (const QString &cls : StartupFormClasses())
        if (const ProgramRegistry::Factory make = ProgramRegistry::factory(cls))
            visited += visit(
                           cls, [&make] { return make(nullptr); }, [&](QWidget *screen) { check(cls, screen); })
                ? 1
                : 0;
    EXPECT_GE(visited, 60);
}

} // namespace
