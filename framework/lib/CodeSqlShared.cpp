#include "framework/lib/CodeSql.h"

#include "framework/lib/DataModule.h"

// The overloads of CodeSql on the shared connection. They live apart from the statements so that
// the statements serve code without the data module (the stored-code libraries).

using namespace insa::sqltext;

QString GetQueryValues(const QString &sql, const QString &fields, const QString &separator, bool moreRows)
{
    return GetQueryValues(frmZZD000->dbsDB(), sql, fields, separator, moreRows);
}

QString GetToday(bool fromServer, bool withTime)
{
    return fromServer ? GetToday(frmZZD000->dbsDB(), withTime) : workstationToday();
}

QString DeptLevelCode(const QString &codeOrPath, int level, bool full, const SqlArg &date)
{
    return DeptLevelCode(frmZZD000->dbsDB(), codeOrPath, level, full, date);
}
