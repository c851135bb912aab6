#include "framework/lib/EmpInfo.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/SqlArg.h"

// The signed-in user's posts and the overloads of EmpInfo that read them. They live apart from
// the rights themselves so that these serve code without the data module (the stored-code
// libraries), which is handed a DeptRightsContext.

QList<TQEmpInfo> SessionEmpInfo;

DeptRightsContext SessionRightsContext()
{
    return { frmZZD000->dbsDB(), SessionEmpInfo, SessionEmpNo, workstationToday() };
}

void LoadEmpInfo(const QString &empNo)
{
    SessionEmpInfo = LoadEmpInfo(frmZZD000->dbsDB(), empNo.isEmpty() ? SessionEmpNo : empNo, workstationToday());
}

bool HasDeptRight(int flags, const QString &code, const QString &dutyCodes)
{
    return HasDeptRight(SessionEmpInfo, SessionEmpNo, flags, code, dutyCodes);
}

QString DeptRightsFilter(int flags, int filterMode, const QString &dutyCodes, bool useWorkStart,
    const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate)
{
    return DeptRightsFilter(SessionRightsContext(), flags, filterMode, dutyCodes, useWorkStart, deptAlias, empAlias,
        empNo, fromDate, toDate);
}

QString DeptRightsFilterAffr(int flags, int filterMode, const QString &dutyCodes, bool useWorkStart,
    const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate)
{
    return DeptRightsFilterAffr(SessionRightsContext(), flags, filterMode, dutyCodes, useWorkStart, deptAlias,
        empAlias, empNo, fromDate, toDate);
}
