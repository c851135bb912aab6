#pragma once

#include "database/procs/settlement/DonationRows.h"
#include "database/procs/settlement/EarnedIncomeFiling.h"
#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The detail records of the earned-income filing file that follow an employee's record C:
// D (previous employers), E (dependants, three to a record), F (pension savings accounts), G
// (monthly rent and housing loans), H (donation groups) and I (donations of the year). Rules in
// docs/settlement.md "Earned-income filing file: the detail records".
namespace insa::procs::settlement {

// One numbered row of a side-by-side list (a dependant, an account, a contract) by its column
// names; a number the employee does not have holds no value (blanks and zeros in the record). An
// amount of 0 and a missing one are written alike, so only other amounts need be held. The names
// are those of the column tables (or literals): they are held, not copied.
class SlotValues
{
public:
    QString text(std::string_view column) const
    {
        for (const auto &[name, value] : m_texts)
            if (name == column)
                return value;
        return {};
    }
    std::optional<Decimal> number(std::string_view column) const
    {
        for (const auto &[name, value] : m_numbers)
            if (name == column)
                return value;
        return std::nullopt;
    }
    void setText(std::string_view column, const QString &value) { m_texts.emplace_back(column, value); }
    void setNumber(std::string_view column, const Decimal &value) { m_numbers.emplace_back(column, value); }

private:
    std::vector<std::pair<std::string_view, QString>> m_texts;
    std::vector<std::pair<std::string_view, Decimal>> m_numbers;
};

// A previous employer of the year (QE022DT).
struct PreviousEmployer
{
    qint64 seqNo = 0;
    QString compName, busnNo, bgnDate, endDate;
    qint64 salTotAmt = 0, bon1TotAmt = 0, bon2TotAmt = 0, taxIncmAmt = 0, taxResdAmt = 0, taxSpcAmt = 0;
    qint64 totAmt() const { return salTotAmt + bon1TotAmt + bon2TotAmt; }
};

// The E records an employee gets by the highest number (1 to 9) among his dependants: "01" for
// any, "02" from 4 on, "03" from 7 on; none for 0.
QVector<int> dependantRecordNumbers(qint64 highestDependant);

// The records; `serial` is the employee's place in the list. The slots beyond those given are
// empty.
text::FixedWidthRecord earnedIncomeRecordD(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const PreviousEmployer &employer);
text::FixedWidthRecord earnedIncomeRecordE(const EarnedIncomeRow &row, int serial, const FilingCompany &company,
    int recordNo, std::span<const SlotValues> dependants);
text::FixedWidthRecord earnedIncomeRecordF(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, std::span<const SlotValues> accounts);
text::FixedWidthRecord earnedIncomeRecordG(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, std::span<const SlotValues> contracts);
text::FixedWidthRecord earnedIncomeRecordH(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const DonationGroup &group, int number);
text::FixedWidthRecord earnedIncomeRecordI(
    const EarnedIncomeRow &row, int serial, const FilingCompany &company, const Donation &donation, int number);

// Fills the hooks of the six detail kinds.
void addEarnedIncomeDetailKinds(EarnedIncomeDetails &details);

} // namespace insa::procs::settlement
