#pragma once

#include <QString>

// SQL of the code lists and the dated department tree that combo boxes and tree views read.

// The codes of group `head` (ZX010MS), ordered by their display order ITEM15 (codes without one
// last), then by code: columns <codeAlias> (default CODE_NO), <nameAlias> (default CODE_NAME),
// SORT_ORD. `head` is a code and the aliases identifiers; anything else throws
// std::invalid_argument.
QString GetCodeListSql(const QString &head, const QString &codeAlias = {}, const QString &nameAlias = {});
// The same, limited to the codes that contain the text the caller binds to :CODE_NO (all codes
// when it is empty).
QString GetCodeListLikeSql(const QString &head, const QString &codeAlias = {}, const QString &nameAlias = {});

// The dated department tree (QA160MS_DATE), in tree order of each version, every version or the
// one valid at `baseDate` (a date value; an invalid date gives no rows). ROWCNT numbers the rows
// from 0 in that order (a tree view's positions).
// Kind other than "N": ROWCNT, LVL, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE,
// DEPT_AFF_YN, SORT_ORD, L_NAME, R_NAME, R_CODE, R_TEAM_CODE, BGN_DATE, END_DATE.
// Kind "N" (affiliated departments under the affiliation names that DeptRightsFilterAffr reads):
// ROWCNT, LVL, AFF_CODE, AFF_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, SORT_ORD,
// R_NAME2, L_NAME, AFFR_NAME, AFFR_CODE, R_TEAM_CODE, R_SECT_CODE, BGN_DATE, END_DATE.
QString GetDeptTreeSql(const QString &baseDate = {}, const QString &kind = {});
