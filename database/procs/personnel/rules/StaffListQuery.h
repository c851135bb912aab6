#pragma once

#include "platform/db/Engine.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

// The staff list of QAS130 without its widgets: the catalogue of 102 employee columns, the six
// optional blocks of related data, and the list's query composed from them and from the search
// fields. The query only reads; every value typed by the user is a bound parameter.
namespace insa::stafflist {

// One entry of the column catalogue (one row of rgrFieldList).
struct CatalogueEntry
{
    bool fixed = false; // always selected, cannot be unselected
    bool selected = false; // part of the list
    QString caption;
    QString field; // the result column's name
    QString sql; // the expression over QA010MS A (the field's own name for a plain column)
    int width = 80; // grid column width in pixels
    QChar align = u'C'; // 'C' centre, 'L' left, 'R' right
};

// The catalogue in its order, with the default choice. `today` ('YYYY-MM-DD', the workstation's
// date) is the date of the department paths of serving employees.
QVector<CatalogueEntry> catalogue(const QString &today);

// The expression of a decoded flag column or of the years of service; "" for any other field.
QString FieldDecodeSQL(const QString &field);

// The optional blocks, in the order they are appended.
enum Block : int {
    BlockPromotion = 0x01, // "승진/승급": the last promotion order
    BlockPay = 0x02, // "급여 정보": the current fixed pay items (only with the stay code "01")
    BlockCareer = 0x04, // "경력 정보": the longest career
    BlockIncome = 0x08, // "전년도소득": last year's pay totals
    BlockHealth = 0x10, // "건강검진": the latest health check
    BlockLateness = 0x20, // "전년도근태": last year's late arrivals and early leaves
};

// The search fields as typed. `deptCode` only tells whether a department was chosen; `deptPath`
// is its path code (the edit's hint), the department and everything below it.
struct Search
{
    QString empNo, kName, deptCode, deptPath, socId;
    QString kindCode, stayCode, posCode, clsCode, salClsCode;
    QString workBgnFrom, workBgnTo, retBgnFrom, retBgnTo, retFrom, retTo;
};

struct ListColumn
{
    QString field;
    QString caption;
    int width = 80;
    QChar align = u'C';
};

struct ListQuery
{
    QString sql;
    QList<QPair<QString, QString>> params; // name without ':', value as text
    QVector<ListColumn> columns; // the result grid's columns, in order
};

// The list's query: the selected catalogue entries in catalogue order, then the checked blocks;
// employees with their department version valid at their retirement date (today for serving
// ones), in department order, then position and name.
// The pay block values an A001 of 0 at the basic pay (procs::payroll::basicPaySql on `engine`).
ListQuery BuildListQuery(
    const QVector<CatalogueEntry> &entries, int blocks, const Search &search, const QString &today, db::Engine engine);

} // namespace insa::stafflist
