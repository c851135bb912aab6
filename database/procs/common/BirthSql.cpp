/*
 * Chooses the source of birth data by engine, with the same column names on both, so callers can
 * join either alike.
 */
#include "database/procs/common/BirthSql.h"

QString EmpBirthsSql(insa::db::Engine engine)
{
    if (engine == insa::db::Engine::Postgres)
        return QStringLiteral("(SELECT EMP_NO, BIRTH_DATE, BIRTH_DAY, BIRTH_TYPE, MARRY_DATE FROM insa_emp_births())");
    return QStringLiteral("(SELECT EMP_NO, EMP_BIRTH_DATE AS BIRTH_DATE, SUBSTR(EMP_BIRTH_DATE, 6, 5) AS BIRTH_DAY,"
                          " EMP_BIRTH_TYPE AS BIRTH_TYPE, EMP_MARRY_DATE AS MARRY_DATE FROM QA010MS)");
}
