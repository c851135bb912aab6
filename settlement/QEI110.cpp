/*
 * Edits the base data of a year-end settlement: one QE020MS row per employee and year, with up to
 * two previous employers from QE022DT. The groups of baseInputGroups build the inputs, named by a
 * prefix and their column, and tooltips, checks and refusals find them again by that name. loadRow
 * opens one joined record in cdsDef and fills in defaults; its REG_YN field tells whether the
 * QE020MS row exists. DoEdit, the checks and DoSave work on that record, and REG_YN decides
 * between INSERT and UPDATE.
 */
#include "settlement/QEI110.h"

#include "database/procs/common/HouseholdSql.h"
#include "database/procs/settlement/ManagementNo.h"
#include "database/procs/settlement/YearEndRules.h"
#include "database/procs/settlement/YearSatellites.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/data/HeldControls.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "settlement/YearEndSearch.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>
#include <vector>

using namespace insa;
using forms::Builder;
namespace ps = procs::settlement;

namespace {

// Goes by the ending alone, so it serves column names and prefixed control names alike:
// YCAL_SPCD_2_OLD_AMT and dedYCAL_SPCD_2_OLD_AMT both pass. The test has no underscore, so
// YCAL_TAXD_11_RETI_DAMT counts as an amount too.
bool isAmountOrCount(const QString &name)
{
    return name.endsWith(QLatin1String("AMT")) || name.endsWith(QLatin1String("CNT"));
}

// One input of the screen. The ending of the column picks the control: _YN gives a check box,
// _DATE a date edit and anything else a text edit.
struct BaseInput
{
    QString label;
    QString column;
};

// An empty caption puts the inputs straight into the scrolling area. Such a group has no box and
// no entry in m_groups, so group() cannot find it.
struct BaseInputGroup
{
    QString caption;
    std::vector<BaseInput> inputs;
    bool readOnly = false; // shown only: no save writes these columns
};

// The captions of the groups the save checks by name.
const QString kDonationGroup = QStringLiteral("5-1-2-4 기부금");
const QString kInsuranceGroup = QStringLiteral("5-1-2-1 보험료(보장성)");
const QString kEducationGroup = QStringLiteral("5-1-2-3 교육비");

// A previous employer's group: its name, business number and the amounts of QE022DT, on fields
// named by the prefix (YCAL1_, YCAL2_).
std::vector<BaseInput> previousEmployerInputs(const QString &prefix)
{
    // The labels belong to the entries of previousEmployerAmountColumns by position. The loop
    // below runs over the columns and reads the label at the same index, so a thirteenth column
    // would need a thirteenth label here, and a changed order there has to be followed here.
    static const char *const amountLabels[] = { "급여총액", "상여총액", "인정상여총액", "소득세", "주민세", "농특세",
        "국민연금", "건강보험", "고용보험", "국외근로비과세", "야간근로비과세", "기타비과세" };
    std::vector<BaseInput> inputs { { QStringLiteral("근무처명"), prefix + QStringLiteral("COMP_NAME") },
        { QStringLiteral("사업자등록번호"), prefix + QStringLiteral("BUSN_NO") } };
    // mid(5) cuts off "YCAL_" and the prefix takes its place, as YCAL_COMP_NAME becomes
    // YCAL1_COMP_NAME. previousEmployerSelect builds its field names by the same rule; if the two
    // differed, the inputs would be bound to fields that the query does not return.
    const auto &amounts = ps::previousEmployerAmountColumns();
    for (std::size_t i = 0; i < amounts.size(); ++i)
        inputs.push_back({ QString::fromUtf8(amountLabels[i]), prefix + amounts[i].mid(5) });
    return inputs;
}

// The text is both the title of the group box and its key in m_groups, so the checks must build it
// with this function to find the box.
QString previousEmployerCaption(int seqNo)
{
    return QStringLiteral("종(전)근무지%1").arg(seqNo);
}

// The digit keeps the employer's fields apart from the YCAL_ columns of QE020MS, which stand in
// the same record.
QString previousEmployerPrefix(int seqNo)
{
    return QStringLiteral("YCAL%1_").arg(seqNo);
}

// The person counts of the education group and the names their check gives.
const char *const kEducationCounts[][2]
    = { { "YCAL_SPCD_3_BEFR_CNT", "취학전인원" }, { "YCAL_SPCD_3_SCH_CNT", "초중고인원" },
          { "YCAL_SPCD_3_UNIV_CNT", "대학교인원" }, { "YCAL_SPCD_3_OBS_CNT", "장애인인원" } };

// The text inputs and the lengths their columns hold.
int textInputLength(const QString &column)
{
    // Asked only for inputs that are neither amounts, counts, flags nor dates, and not for
    // business numbers.
    return column == u"YCAL_TAXR_2_REAS" ? 100 : 50;
}

// The carry-over inputs of a donation kind: 당해 and the seven slots with the years they hold.
std::vector<BaseInput> donationBaseInputs(const QString &title, const QString &stem, const QString &firstSlot)
{
    // The year texts label slots 1 to 7 by position. The caller passes the column of slot 1
    // because its name follows no common pattern: one kind has YCAL_SPCD_5_ALL_OLD_AMT, another
    // YCAL_SPCD_5_KNOW_2_OLD_1_AMT. The other slots are derived: slot 3 of the stem
    // YCAL_SPCD_5_ALL is YCAL_SPCD_5_ALL_OLD_3_AMT, labelled 이월(2016).
    static const char *const years[] = { "2014", "2015", "2016", "2017", "2018", "19/20/23", "21/22" };
    std::vector<BaseInput> inputs { { title + QStringLiteral(" 당해"), stem + QStringLiteral("_AMT") } };
    for (int slot = 1; slot <= 7; ++slot)
        inputs.push_back({ QStringLiteral("이월(%1)").arg(QLatin1String(years[slot - 1])),
            slot == 1 ? firstSlot : stem + QStringLiteral("_OLD_%1_AMT").arg(slot) });
    return inputs;
}

// The constructor makes one control for each entry, in this order. The captions are also the keys
// by which checkInputs asks for a group, partly written out there as literals. Rename a caption in
// both places: for an unknown one group() returns null, and checkNumbers uses the result without a
// test.
std::vector<BaseInputGroup> baseInputGroups()
{
    // Three single donations come first, then eight inputs for each of the three kinds with a
    // carry-over, which makes 27 inputs in the group.
    std::vector<BaseInput> donations { { QStringLiteral("정치자금"), QStringLiteral("YCAL_SPCD_5_POLI_AMT") },
        { QStringLiteral("고향사랑기부금"), QStringLiteral("YCAL_SPCD_5_TOWN_AMT") },
        { QStringLiteral("우리사주조합"), QStringLiteral("YCAL_SPCD_5_KNOW_4_AMT") } };
    for (const auto &kind : { donationBaseInputs(QStringLiteral("특례기부금(법정)"), QStringLiteral("YCAL_SPCD_5_ALL"),
                                  QStringLiteral("YCAL_SPCD_5_ALL_OLD_AMT")),
             donationBaseInputs(QStringLiteral("종교단체외 지정"), QStringLiteral("YCAL_SPCD_5_KNOW_2"),
                 QStringLiteral("YCAL_SPCD_5_KNOW_2_OLD_1_AMT")),
             donationBaseInputs(QStringLiteral("종교단체"), QStringLiteral("YCAL_SPCD_5_KNOW_2_1"),
                 QStringLiteral("YCAL_SPCD_5_KNOW_2_1_OLD_1_AMT")) })
        donations.insert(donations.end(), kind.begin(), kind.end());
    // 경조비 is the one group marked read-only. Its three columns are also listed in
    // baseColumnsNotWritten, so a value typed there would be gone after the save; keep the two in
    // step.
    return {
        { QString(),
            { { QStringLiteral("세대주 구분"), QStringLiteral("YCAL_HM1D_HOUSE_YN") },
                { QStringLiteral("재정산"), QStringLiteral("YCAL_EDIT_YN") },
                { QStringLiteral("외국인세율 단일세율"), QStringLiteral("YCAL_FORG_SMPL_RATE_YN") } } },
        { QStringLiteral("1-1-1 인적공제"),
            { { QStringLiteral("배우자"), QStringLiteral("YCAL_HM1D_MATE_YN") },
                { QStringLiteral("직계비속"), QStringLiteral("YCAL_HM1D_FAM_20_CNT") },
                { QStringLiteral("직계존속"), QStringLiteral("YCAL_HM1D_FAM_60_CNT") },
                { QStringLiteral("형제자매"), QStringLiteral("YCAL_HM1D_FAM_YO_CNT") } } },
        { QStringLiteral("1-1-2 추가공제"),
            { { QStringLiteral("장애인"), QStringLiteral("YCAL_HM2D_OBS_CNT") },
                { QStringLiteral("경로(70)"), QStringLiteral("YCAL_HM2D_OLD70_CNT") },
                { QStringLiteral("출생입양"), QStringLiteral("YCAL_TAXD_22_FAM_BON_CNT") },
                { QStringLiteral("부녀자"), QStringLiteral("YCAL_HM2D_WOMN_YN") },
                { QStringLiteral("한부모"), QStringLiteral("YCAL_HM2D_ONE_YN") } } },
        { QStringLiteral("4-1 개인연금저축"),
            { { QStringLiteral("개인연금저축"), QStringLiteral("YCAL_NTXD_1_AMT") } } },
        { QStringLiteral("5-1-1 연금계좌"),
            { { QStringLiteral("퇴직 연금"), QStringLiteral("YCAL_TAXD_11_RETI_DAMT") },
                { QStringLiteral("연금 저축액"), QStringLiteral("YCAL_NTXD_2_AMT") },
                { QStringLiteral("ISA추가납입액"), QStringLiteral("YCAL_TAXD_11_ISA_AMT") } } },
        { kInsuranceGroup,
            { { QStringLiteral("1. 보장성보험"), QStringLiteral("YCAL_SPCD_1_GINS_1_AMT") },
                { QStringLiteral("2. 장애인전용"), QStringLiteral("YCAL_SPCD_1_GINS_OBS_AMT") } } },
        { QStringLiteral("5-1-2-2 의료비"),
            { { QStringLiteral("본인/65세/장애인"), QStringLiteral("YCAL_SPCD_2_OLD_AMT") },
                { QStringLiteral("난임시술비"), QStringLiteral("YCAL_SPCD_6_NOBABY_AMT") },
                { QStringLiteral("미숙아 선천성이상아"), QStringLiteral("YCAL_SPCD_6_PREBABY_AMT") },
                { QStringLiteral("그밖의 대상자"), QStringLiteral("YCAL_SPCD_2_NORM_AMT") },
                { QStringLiteral("실손보험"), QStringLiteral("YCAL_SPCD_6_MEDI_INSU_AMT") } } },
        { kEducationGroup,
            { { QStringLiteral("본인"), QStringLiteral("YCAL_SPCD_3_SELF_AMT") },
                { QStringLiteral("취학전(명)"), QStringLiteral("YCAL_SPCD_3_BEFR_CNT") },
                { QStringLiteral("취학전"), QStringLiteral("YCAL_SPCD_3_BEFR_AMT") },
                { QStringLiteral("초중고(명)"), QStringLiteral("YCAL_SPCD_3_SCH_CNT") },
                { QStringLiteral("초중고"), QStringLiteral("YCAL_SPCD_3_SCH_AMT") },
                { QStringLiteral("대학교(명)"), QStringLiteral("YCAL_SPCD_3_UNIV_CNT") },
                { QStringLiteral("대학교"), QStringLiteral("YCAL_SPCD_3_UNIV_AMT") },
                { QStringLiteral("장애인(명)"), QStringLiteral("YCAL_SPCD_3_OBS_CNT") },
                { QStringLiteral("장애인"), QStringLiteral("YCAL_SPCD_3_OBS_AMT") } } },
        { kDonationGroup, donations },
        { QStringLiteral("경조비"),
            { { QStringLiteral("혼인비"), QStringLiteral("YCAL_SPCD_6_1_AMT") },
                { QStringLiteral("이사비"), QStringLiteral("YCAL_SPCD_6_2_AMT") },
                { QStringLiteral("장례비"), QStringLiteral("YCAL_SPCD_6_3_AMT") } },
            true },
        { QStringLiteral("3-1-2 주택자금"),
            { { QStringLiteral("주택임차 대출기관"), QStringLiteral("YCAL_SPCD_4_2_REFN_AMT") },
                { QStringLiteral("주택임차 거주자"), QStringLiteral("YCAL_SPCD_4_2_2_REFN_AMT") },
                { QStringLiteral("월 세 액"), QStringLiteral("YCAL_SPCD_4_6_MONT_AMT") },
                { QStringLiteral("2011이전 600만원"), QStringLiteral("YCAL_SPCD_4_4_I_REFN_AMT") },
                { QStringLiteral("2011이전 1,000만원"), QStringLiteral("YCAL_SPCD_4_3_I_REFN_AMT") },
                { QStringLiteral("2011이전 1,500만원"), QStringLiteral("YCAL_SPCD_4_5_I_REFN_AMT") },
                { QStringLiteral("고정금리비거치 1,500만원"), QStringLiteral("YCAL_SPCD_4_6_I_REFN_AMT") },
                { QStringLiteral("기타대출 500만원"), QStringLiteral("YCAL_SPCD_4_7_I_REFN_AMT") },
                { QStringLiteral("15년이상 1,800만원"), QStringLiteral("YCAL_SPCD_4_15_1_I_REFN_AMT") },
                { QStringLiteral("15년이상 1,500만원"), QStringLiteral("YCAL_SPCD_4_15_2_I_REFN_AMT") },
                { QStringLiteral("15년이상 500만원"), QStringLiteral("YCAL_SPCD_4_15_3_I_REFN_AMT") },
                { QStringLiteral("10년이상 300만원"), QStringLiteral("YCAL_SPCD_4_15_4_I_REFN_AMT") } } },
        { QStringLiteral("4-1-1 주택마련저축"),
            { { QStringLiteral("주택청약종합저축"), QStringLiteral("YCAL_SPCD_4_1_1_AMT") },
                { QStringLiteral("주택청약저축"), QStringLiteral("YCAL_SPCD_4_1_2_AMT") },
                { QStringLiteral("근로자주택마련저축"), QStringLiteral("YCAL_SPCD_4_1_3_AMT") } } },
        { QStringLiteral("4-1 조세특례"),
            { { QStringLiteral("장기집합투자증권"), QStringLiteral("YCAL_NTXD_10_AMT") },
                { QStringLiteral("청년형장기집합투자"), QStringLiteral("YCAL_NTXD_11_AMT") },
                { QStringLiteral("2022년 (30%)"), QStringLiteral("YCAL_NTXD_3_6_AMT") },
                { QStringLiteral("2022년 (70%)"), QStringLiteral("YCAL_NTXD_3_7_AMT") },
                { QStringLiteral("2022년 (100%)"), QStringLiteral("YCAL_NTXD_3_8_AMT") },
                { QStringLiteral("2023년 (30%)"), QStringLiteral("YCAL_NTXD_3_15_1_AMT") },
                { QStringLiteral("2023년 (70%)"), QStringLiteral("YCAL_NTXD_3_15_2_AMT") },
                { QStringLiteral("2023년 (100%)"), QStringLiteral("YCAL_NTXD_3_15_3_AMT") },
                { QStringLiteral("2024년 (30%)"), QStringLiteral("YCAL_NTXD_3_16_1_AMT") },
                { QStringLiteral("2024년 (70%)"), QStringLiteral("YCAL_NTXD_3_16_2_AMT") },
                { QStringLiteral("2024년 (100%)"), QStringLiteral("YCAL_NTXD_3_16_3_AMT") },
                { QStringLiteral("도서 공연 신용카드"), QStringLiteral("YCAL_NTXD_4_11_AMT") },
                { QStringLiteral("도서 공연 직불카드"), QStringLiteral("YCAL_NTXD_4_13_AMT") },
                { QStringLiteral("도서 공연 현금영수증"), QStringLiteral("YCAL_NTXD_4_15_AMT") },
                { QStringLiteral("사업관련비용"), QStringLiteral("YCAL_NTXD_4_5_AMT") },
                { QStringLiteral("소기업소상공인 공제부금"), QStringLiteral("YCAL_NTXD_7_AMT") },
                { QStringLiteral("우리사주출연금"), QStringLiteral("YCAL_NTXD_6_AMT") },
                { QStringLiteral("목돈 안드는 전세"), QStringLiteral("YCAL_NTXD_9_AMT") } } },
        { QStringLiteral("4-9-1 세액감면"),
            { { QStringLiteral("소득세법"), QStringLiteral("YCAL_TAXR_1_AMT") },
                { QStringLiteral("조세특례제한"), QStringLiteral("YCAL_TAXR_2_AMT") } } },
        { QStringLiteral("외국인근로자"),
            { { QStringLiteral("감면사유"), QStringLiteral("YCAL_TAXR_2_REAS") },
                { QStringLiteral("감면시작일"), QStringLiteral("YCAL_TAXR_2_BGN_DATE") },
                { QStringLiteral("감면종료일"), QStringLiteral("YCAL_TAXR_2_END_DATE") },
                { QStringLiteral("신청접수일"), QStringLiteral("YCAL_TAXR_2_RECP_DATE") },
                { QStringLiteral("신청제출일"), QStringLiteral("YCAL_TAXR_2_SUBM_DATE") } } },
        { QStringLiteral("4-9-2 세액공제"),
            { { QStringLiteral("주택자금차입금이자"), QStringLiteral("YCAL_TAXD_3_AMT") },
                { QStringLiteral("장기증권저축"), QStringLiteral("YCAL_TAXD_4_AMT") },
                { QStringLiteral("외국납부"), QStringLiteral("YCAL_TAXD_5_AMT") },
                { QStringLiteral("기타１"), QStringLiteral("YCAL_TAXD_6_AMT") },
                { QStringLiteral("기타２"), QStringLiteral("YCAL_TAXD_7_AMT") } } },
        { QStringLiteral("외국근무"),
            { { QStringLiteral("납부국가"), QStringLiteral("YCAL_TAXD_5_CNTRY_NAME") },
                { QStringLiteral("납부일자"), QStringLiteral("YCAL_TAXD_5_PAYM_DATE") },
                { QStringLiteral("외화납부세액"), QStringLiteral("YCAL_TAXD_5_FORG_AMT") },
                { QStringLiteral("원화납부세액"), QStringLiteral("YCAL_TAXD_5_WON_AMT") },
                { QStringLiteral("신청접수일"), QStringLiteral("YCAL_TAXD_5_RECP_DATE") },
                { QStringLiteral("신청제출일"), QStringLiteral("YCAL_TAXD_5_SUBM_DATE") } } },
        { previousEmployerCaption(1), previousEmployerInputs(previousEmployerPrefix(1)) },
        { previousEmployerCaption(2), previousEmployerInputs(previousEmployerPrefix(2)) },
    };
}

// The columns no save of the base data writes: the confirmation time, the upload flag of the
// simplified-service data, the family-event amounts, the card sums and card columns the dependants
// screen keeps, and figures of other screens.
const QSet<QString> &baseColumnsNotWritten()
{
    // The key and audit columns are in the set because DoSave writes them into its statements
    // itself. Without these entries they would be named twice in the same SQL.
    static const QSet<QString> columns { QStringLiteral("EMP_NO"), QStringLiteral("YCAL_YEAR"),
        QStringLiteral("U_EMP_NO"), QStringLiteral("U_DATE"), QStringLiteral("U_IP"), QStringLiteral("YCAL_CHECK_DATE"),
        QStringLiteral("YCAL_PDF_YN"), QStringLiteral("YCAL_SPCD_6_1_AMT"), QStringLiteral("YCAL_SPCD_6_2_AMT"),
        QStringLiteral("YCAL_SPCD_6_3_AMT"), QStringLiteral("YCAL_NTXD_4_1_AMT"), QStringLiteral("YCAL_NTXD_4_3_AMT"),
        QStringLiteral("YCAL_NTXD_4_4_AMT"), QStringLiteral("YCAL_NTXD_4_6_AMT"), QStringLiteral("YCAL_NTXD_4_7_AMT"),
        QStringLiteral("YCAL_NTXD_4_16_2020_AMT"), QStringLiteral("YCAL_NTXD_4_8_1_OLD_AMT"),
        QStringLiteral("YCAL_NTXD_4_8_2_OLD_AMT"), QStringLiteral("YCAL_NTXD_4_8_3_ADD_AMT"),
        QStringLiteral("YCAL_NTXD_4_8_4_ADD_AMT"), QStringLiteral("YCAL_NTXD_4_15_1_OLD_AMT"),
        QStringLiteral("YCAL_NTXD_4_15_1_ADD_AMT"), QStringLiteral("YCAL_NTXD_4_15_2_ADD_AMT"),
        QStringLiteral("YCAL_NTXD_4_16_1_ADD_AMT"), QStringLiteral("YCAL_SPCD_5_KNOW_4_OLD_4_AMT"),
        QStringLiteral("YCAL_SPCD_5_KNOW_4_OLD_5_AMT"), QStringLiteral("YCAL_SPCD_5_TOWN_DAMT") };
    return columns;
}

// The columns of QE020MS that the base-data save writes, in the table's order.
QStringList baseColumnsWritten(db::Connection &connection)
{
    // The condition 1 = 0 returns no rows but still describes the columns. The save thus follows
    // the table: a column added to QE020MS is written from then on unless it is excluded above,
    // and the A.* in readRow brings it into the record.
    db::Query q(connection, QStringLiteral("SELECT * FROM QE020MS WHERE 1 = 0"));
    q.exec();
    QStringList columns;
    for (int i = 0; i < q.fieldCount(); ++i)
        if (!baseColumnsNotWritten().contains(q.field(i).name))
            columns << q.field(i).name;
    return columns;
}

// Tooltips of the inputs (column: text).
const char *const kBaseTips[][2] = {
    { "YCAL_HM2D_OLD70_CNT", "기본공제대상자 중 만70세이상\r\n(1952.12.31이전출생자)" },
    { "YCAL_HM2D_WOMN_YN",
        "① 배우자가 없는 여성근로자의 경우 \r\n   부양가족 있는 세대주\r\n② 배우자가 있는 여성근로자" },
    { "YCAL_HM2D_OBS_CNT",
        "① 장애인 ② 국가유공자 등 예유 및 지원에 관한\r\n 법률에 의한 상이자 및 이와 유사한자로서 근로 \r\n 능력이 "
        "없는자 "
        "③ 중증환자(장애인증명서 제출)" },
    { "YCAL_SPCD_1_GINS_1_AMT", "근로자가 기본공제 대상자를 피보험자로 하는 \r\n보장성 보험의 보험료를 지급" },
    { "YCAL_SPCD_1_GINS_OBS_AMT",
        "근로자가 기본공제대상자 중 장애인을 피보험자 \r\n또는 수익자로 하는 장애인 보장성 보험의 \r\n보험료를 지급" },
    { "YCAL_SPCD_2_OLD_AMT", "기본공제 대상자(연령 및 소득금액의 제한없음)를 \r\n위해 지출한 의료비" },
    { "YCAL_SPCD_2_NORM_AMT", "기본공제 대상자(연령 및 소득금액의 제한없음)를\r\n 위해 지출한 의료비" },
    { "YCAL_SPCD_3_SELF_AMT",
        "학교에 지급한 교육비(급식비,교과서대,방과후수업료),\r\n원격대학,학위취득과정을 위하여 지급한 교육비, "
        "\r\n국외교육비" },
    { "YCAL_SPCD_3_BEFR_AMT", "학원,체육시설에 지급한 비용(연300만원한도/1인당)" },
    { "YCAL_SPCD_3_SCH_AMT",
        "학교에 지급한 급식비,교과서대,방과후 수업료 포함하여\r\n학교에 지급한 교육비(연300만원한도/1인당)" },
    { "YCAL_SPCD_3_UNIV_AMT",
        "일반대학교 등록금 및 원격대학,학위치득과정을 위하여\r\n지급한교육비(연900만원한도/1인당)" },
    { "YCAL_SPCD_3_OBS_AMT", "기본공제대상자인 장애인을 위하여 지급한 특수교육비(전액)" },
    { "YCAL_SPCD_4_6_MONT_AMT",
        "12/31일 현재 배우자,부양가족이 있는 무주택 세대주인 \r\n총급여 3천만원 이하의 근로자가 국민주택 규모 이하 "
        "\r\n주택에 대한 월세지출액 " },
    { "YCAL_SPCD_4_2_REFN_AMT",
        "무주택 세대의 세대주가 주택마련저축에 가입 후  \r\n국민주택 규모의 주택을 임차하기 위하여 금융기관  "
        "\r\n으로부터 차입 후 상환하는 원리금의 40%공제" },
    { "YCAL_SPCD_4_2_2_REFN_AMT",
        "무주택 세대의 세대주가 주택마련저축에 가입 후  \r\n국민주택 규모의 주택을 임차하기 위하여 거주자로  \r\n부터 "
        "차입 후 상환하는 원리금의 40%공제" },
    { "YCAL_SPCD_5_ALL_AMT", "국방헌금,수재의연금,국가,사립학교의 \r\n시설비, 문화예슬진흥기금으로 출연한 기부금" },
    { "YCAL_SPCD_5_ALL_OLD_AMT", "이월된 법정기부금" },
    { "YCAL_SPCD_5_KNOW_2_1_AMT",
        "종교단체에 기부한 금액이 있는경우\r\n소득금액 *10%+(소득금액의 5%와\r\n종교단체외 지급한 금액 중 적은금액) " },
    { "YCAL_TAXR_1_AMT", "정부간 협약에 의하여 우리나라에 파견된 \r\n외국인이 당사국의 정부로부터 받는 급여" },
    { "YCAL_NTXD_1_AMT", " 2000.12.31이전 근로자 본인명의 가입, \r\n 불입금액의 불입금액의 40%(72만원한도)" },
    { "YCAL_NTXD_5_AMT",
        "우리사주조합원이 자사주를 취득하기 위하여 \r\n우리사주조합에 출연하는 금액으로 공제받고자\r\n하는 "
        "금액(400만원한도)" },
    { "YCAL_NTXD_7_AMT", "소기업·소상공인 공제에 가입하여 당해연도 \r\n불입금(300만원한도)" },
    { "YCAL_NTXD_4_5_AMT",
        "신용카드,현금영수증,학원지로납부액 금액중\r\n부동산임대소득 사업소득과 관련된 비용 또는 \r\n법인의 비용에 "
        "해당하는 금액" },
    { "YCAL_TAXD_3_AMT",
        "95.11.1~97.12.31기간중에 미분양주택의 \r\n취득과 관련하여 국민주택기금 등으로 \r\n차입한 대출금의 이자 상환액 "
        "중30%" },
    { "YCAL_TAXD_11_RETI_DAMT",
        "근로자퇴직급여보장법에 따라 확정 기여형\r\n(DC형) 퇴직연금제도 또는 개인형퇴직연금 \r\n(IRP)제도에 근로자가 "
        "부담하는 부담금   \r\n(확정기여형 퇴직연금 등 회사부담액 제외) " },
    { "YCAL_HM1D_FAM_20_CNT", "만20세 이하(2002.1.1.이후출생)" },
    { "YCAL_HM1D_FAM_60_CNT", "만60세이상 남여(1962.12.31이전 출생)" },
    { "YCAL_HM1D_MATE_YN", "연간 소득금액 100만원 이하인 배우자" },
    { "YCAL_SPCD_5_TOWN_AMT", "지방자치단체에 기부한 금액" },
    { "YCAL_NTXD_2_AMT", "연금저축 불입액공제(연400만원한도)" },
};

} // namespace

// The order of the steps matters. The member pointers, the tooltips and the connections depend on
// controls that the group loop creates, so they come after it.
TfrmQEI110::TfrmQEI110(QWidget *parent)
    : TfrmYearEndForm(parent)
{
    setObjectName(QStringLiteral("frmQEI110"));
    setWindowTitle(QStringLiteral("연말정산 기초사항"));
    // The list, and beside it the selected employee's posts and dates.
    Builder lists = Builder(panDisp).row();
    rgrEmp = lists.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("YCAL_TYPE_NAME"), QStringLiteral("구분"), 45 } });
    rgrEmp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrEmp->setMaximumWidth(220);
    panDispEmp = lists.panel(QStringLiteral("panDispEmp"));
    {
        Builder emp(panDispEmp);
        emp.captionWidth(40);
        const char *const shown[][2] = { { "ANN_AFF_DEPT_NAME", "부서" }, { "ANN_STAY_NAME", "재직" },
            { "ANN_KIND_NAME", "사원" }, { "ANN_POS_NAME", "직위" }, { "EMP_WORK_BGN_DATE", "근속" },
            { "EMP_ENT_DATE", "입사" }, { "EMP_RET_DATE", "퇴직" } };
        // Each edit is bound to cdsEmp and not to cdsDef, so it follows the current row of the
        // employee list. The object name is "ded" and the field name, as for the inputs below.
        for (const auto &field : shown)
            emp.dbEdit(QStringLiteral("ded") + QLatin1String(field[0]), QString::fromUtf8(field[1]), cdsEmp,
                   QLatin1String(field[0]), 130)
                ->setReadOnly(true);
        emp.layout()->addStretch(1);
    }
    // Column 2 is YCAL_TYPE_NAME. It is empty for an employee without base data for the year, and
    // the tint marks those still to be entered. DoSave fills the text and DoDelete empties it, so
    // the colour follows both without a new search.
    rgrEmp->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        if (column == 2 && rgrEmp->cellText(row, 2).isEmpty())
            style.background = QColor(200, 220, 255);
    });
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The row is one record; the employee list is what the user moves through.
    SetRecordList(cdsDef, rgrEmp);

    panInput->setMinimumWidth(420);
    QWidget *inner = ScrollingInput();
    // The cast is not checked at run time: ScrollingInput has to give its widget a QVBoxLayout.
    auto *lines = static_cast<QVBoxLayout *>(inner->layout());
    Builder top(inner, lines);
    top.captionWidth(120);
    // The help line: the hint of the amount, count or flag input that has the focus.
    {
        Builder help = top.row();
        help.label(QStringLiteral("lblHelpCaption"), QStringLiteral("도움말"));
        lblHelp = help.label(QStringLiteral("lblHelp"), QString());
        lblHelp->setWordWrap(true);
        lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Kept because ControlEnter makes the type smaller for a long hint and needs this size to
        // go back.
        m_helpPointSize = lblHelp->font().pointSize();
        // Room for three lines is reserved, so the inputs below do not shift when a hint of up to
        // three lines appears.
        lblHelp->setMinimumHeight(lblHelp->fontMetrics().height() * 3);
        help.layout()->setStretchFactor(lblHelp, 1);
    }
    // The order of the two items counts: cmbYCAL_TYPEChange takes index 1 as type '2' and any
    // other index as type '1'.
    cmbYCAL_TYPE
        = top.dbCombo(QStringLiteral("cmbYCAL_TYPE"), QStringLiteral("정산구분"), cdsDef, QStringLiteral("YCAL_TYPE"),
            { { QStringLiteral("연말"), QStringLiteral("1") }, { QStringLiteral("중도"), QStringLiteral("2") } }, 80);
    dedYCAL_MNG_NO = top.dbEdit(
        QStringLiteral("dedYCAL_MNG_NO"), QStringLiteral("관리번호"), cdsDef, QStringLiteral("YCAL_MNG_NO"), 90);
    dedYCAL_CALC_OX = top.dbEdit(
        QStringLiteral("dedYCAL_CALC_OX"), QStringLiteral("정산여부"), cdsDef, QStringLiteral("YCAL_CALC_OX"), 30);
    dedYCAL_CLOSE_OX = top.dbEdit(
        QStringLiteral("dedYCAL_CLOSE_OX"), QStringLiteral("파일생성"), cdsDef, QStringLiteral("YCAL_CLOSE_OX"), 30);
    // The attribution dates cannot be typed. DoEdit works them out for a new row.
    for (const char *date : { "YCAL_BGN_DATE", "YCAL_END_DATE" })
        top.dbEdit(QStringLiteral("ded") + QLatin1String(date),
               QLatin1String(date) == QLatin1String("YCAL_BGN_DATE") ? QStringLiteral("귀속시작일")
                                                                     : QStringLiteral("귀속종료일"),
               cdsDef, QLatin1String(date), 90)
            ->setReadOnly(true);
    // The user only reads these three: DoSave draws the number and sets both marks.
    for (widgets::DBEdit *e : { dedYCAL_MNG_NO, dedYCAL_CALC_OX, dedYCAL_CLOSE_OX })
        e->setReadOnly(true);
    for (const BaseInputGroup &group : baseInputGroups()) {
        // The defaults hold for the group without a caption: its inputs go directly into the
        // scrolling area. For the others the box and its own layout take over below.
        QWidget *box = inner;
        QBoxLayout *layout = lines;
        if (!group.caption.isEmpty()) {
            auto *g = new QGroupBox(group.caption, inner);
            g->setObjectName(QStringLiteral("grp") + QString::number(lines->count()));
            // Registered under the caption, which is how checkNumbers and the date checks reach
            // the inputs of one group.
            m_groups.insert(group.caption, g);
            layout = new QVBoxLayout(g);
            layout->setSpacing(2);
            lines->addWidget(g);
            box = g;
        }
        Builder b(box, layout);
        b.captionWidth(130);
        for (const BaseInput &input : group.inputs) {
            if (input.column.endsWith(QLatin1String("_YN"))) {
                b.dbCheck(QStringLiteral("dck") + input.column, input.label, cdsDef, input.column);
            } else if (input.column.endsWith(QLatin1String("_DATE"))) {
                b.dateEdit(QStringLiteral("med") + input.column, input.label);
            } else {
                // Width and length depend on the kind. A count is 30 wide and takes one character,
                // an amount is 100 wide and gets no length here, and a text is 160 wide with the
                // length from textInputLength, such as 100 for YCAL_TAXR_2_REAS.
                const bool number = isAmountOrCount(input.column);
                widgets::DBEdit *e = b.dbEdit(QStringLiteral("ded") + input.column, input.label, cdsDef, input.column,
                    input.column.endsWith(QLatin1String("_CNT")) ? 30 : (number ? 100 : 160));
                // The business number takes its length from its mask.
                if (!number && !input.column.endsWith(QLatin1String("BUSN_NO")))
                    e->setMaxLength(textInputLength(input.column));
                // A count is one digit: a pasted "1,2" must not become 12 persons.
                if (input.column.endsWith(QLatin1String("_CNT")))
                    e->setMaxLength(1);
                if (group.readOnly)
                    e->setReadOnly(true);
            }
        }
        if (group.caption == kDonationGroup)
            b.label(QStringLiteral("lblUnionDues"), QStringLiteral("노조비는 자동 계산됨 입력 금지"));
    }
    lines->addStretch(1);
    // The loop made these controls without keeping pointers. The four that have rules of their own
    // are looked up once here, by prefix and column name.
    dckYCAL_FORG_SMPL_RATE_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("dckYCAL_FORG_SMPL_RATE_YN"));
    dckYCAL_HM2D_WOMN_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("dckYCAL_HM2D_WOMN_YN"));
    dckYCAL_HM2D_ONE_YN = findChild<widgets::DBCheckBox *>(QStringLiteral("dckYCAL_HM2D_ONE_YN"));
    dedYCAL_SPCD_4_1_2_AMT = findChild<widgets::DBEdit *>(QStringLiteral("dedYCAL_SPCD_4_1_2_AMT"));
    // The tip is also the text of the help line, which ControlEnter reads back from the control.
    // Only the prefixes dck and ded are tried, so a tip for a _DATE column, whose control starts
    // with med, would not be found. A column without a control is passed over.
    for (const auto &tip : kBaseTips) {
        const QString column = QLatin1String(tip[0]);
        if (QWidget *w = findChild<QWidget *>(
                (column.endsWith(QLatin1String("_YN")) ? QStringLiteral("dck") : QStringLiteral("ded")) + column))
            w->setToolTip(QString::fromUtf8(tip[1]));
    }
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    // 부녀자 and 한부모 exclude each other.
    connect(dckYCAL_HM2D_WOMN_YN, &QCheckBox::clicked, this, [this](bool on) { dckYCAL_HM2D_ONE_YN->setEnabled(!on); });
    // Unticking one box makes the other available again. Qt sends clicked for the user's clicks
    // and not when a program sets the box, so loading a record does not run these rules.
    connect(dckYCAL_HM2D_ONE_YN, &QCheckBox::clicked, this, [this](bool on) { dckYCAL_HM2D_WOMN_YN->setEnabled(!on); });
    // Qt sends activated only when the user picks an item, not when a loaded record sets the
    // combo. Otherwise merely showing a record of type '2' would call the handler that clears the
    // dependants.
    connect(cmbYCAL_TYPE, qOverload<int>(&QComboBox::activated), this,
        widgets::handler(this, &TfrmQEI110::cmbYCAL_TYPEChange));
}

void TfrmQEI110::FormCreate()
{
    AllowExcel = 0;
    TfrmYearEndForm::FormCreate();
}

void TfrmQEI110::FormShow()
{
    // A search handed over by another screen runs at once, as if the search button had been
    // pressed. Without one nothing is searched here.
    if (search->takeHandOver()) {
        Mode = 0;
        bbtSearchClick();
    }
}

// readRow, DoSave and DoDelete take their key from here, so the limit to one's own data holds for
// reading, writing and deleting alike. For HR staff the result is the number of the selected
// employee.
QString TfrmQEI110::empNo() const
{
    // Staff without the HR right never work on anyone but themselves.
    return search->hrStaff() ? EmpValue("EMP_NO") : SessionEmpNo;
}

void TfrmQEI110::InputStateSet(int state)
{
    TfrmYearEndForm::InputStateSet(state);
    // The flat rate for foreigners can be ticked only when EMP_CNTRY_IO_TYPE is 'O'. The line
    // follows the base class call so that this setting is the last one made. The pointer is null
    // until the constructor has looked the box up.
    if (state == 3 && dckYCAL_FORG_SMPL_RATE_YN)
        dckYCAL_FORG_SMPL_RATE_YN->setReadOnly(Value(QStringLiteral("EMP_CNTRY_IO_TYPE")) != u"O");
    // Both rights start at 0, so the early return below leaves editing and deleting switched off
    // when no record is shown.
    AllowEdit = AllowDelete = 0;
    if (Mode == 0 || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const bool closed = Value(QStringLiteral("YCAL_CLOSE_YN")) == u"Y";
    // HR staff may edit until YCAL_CLOSE_YN is 'Y', and delete only a row that exists in the
    // table. Other users may edit while the year's input period is open; their AllowDelete stays
    // 0. DoEdit and DoSave ask about the created file again for both.
    if (search->hrStaff()) {
        AllowEdit = closed ? 0 : 1;
        AllowDelete = !closed && Value(QStringLiteral("REG_YN")) == u"Y" ? 1 : 0;
    } else {
        AllowEdit = ps::yearEndPeriodOpen(dbsDB(), m_year, ps::YearEndPeriod::Input) ? 1 : 0;
    }
}

void TfrmQEI110::ControlEnter(QWidget *control)
{
    TfrmYearEndForm::ControlEnter(control);
    const QString name = control->objectName();
    // Only amounts, counts and flags change the help line. On entering a date or a text input the
    // previous hint stays, while an amount without a tooltip empties the line.
    if (!isAmountOrCount(name) && !name.endsWith(QLatin1String("YN")))
        return;
    const QString hint = control->toolTip();
    QFont font = lblHelp->font();
    // A hint of more than 50 characters, line breaks included, is set in 8 points so that it fits.
    // The size is set on each entry, so a short hint after a long one gets the normal type again.
    font.setPointSize(hint.size() > 50 ? 8 : m_helpPointSize);
    lblHelp->setFont(font);
    lblHelp->setText(QString(hint).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// The limit itself passes: 1,200,000 gives no message and 1,200,001 does. The commas are removed
// first because toLongLong does not read a text with separators and would return 0, which would
// let any amount through.
void TfrmQEI110::ControlExit(QWidget *control)
{
    TfrmYearEndForm::ControlExit(control);
    // Only a warning: the value stays, and the save does not repeat the check.
    if ((Mode == 2 || Mode == 3) && control == dedYCAL_SPCD_4_1_2_AMT
        && dedYCAL_SPCD_4_1_2_AMT->text().remove(QLatin1Char(',')).trimmed().toLongLong() > 1200000)
        Refuse(control, QStringLiteral("주택청약저축은 월 10만원이하이므로 120만원 이상입력이 안됩니다."),
            QStringLiteral("불가"));
}

void TfrmQEI110::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter comes before the base class call, and the key is a reference, so the base class
    // handles what the filter has left of it.
    if (isAmountOrCount(control->objectName()))
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
    TfrmYearEndForm::ControlKeyPress(control, key);
}

void TfrmQEI110::DoSearch()
{
    // isSettlementYear is passed as the test for the year. When StartSearch returns false, no
    // employees are searched.
    if (!StartSearch(ps::isSettlementYear))
        return;
    SearchEmployees(false);
}

// The hold on the bound controls ends when readRow returns, so cdsDefAfterScroll runs with a
// complete record and released controls. DoDelete calls this method too, to show the record
// without its row.
void TfrmQEI110::loadRow()
{
    readRow();
    cdsDefAfterScroll();
}

namespace {

// The previous employers 1 and 2 (QE022DT B and C) under the names of their groups.
QString previousEmployerSelect()
{
    // Each column becomes a fragment such as ", B.YCAL_COMP_NAME YCAL1_COMP_NAME". The leading
    // comma lets the whole text follow the last fixed column in readRow's SELECT, with no
    // separator between the two employers.
    QString sql;
    for (int seqNo : { 1, 2 }) {
        const QString alias = seqNo == 1 ? QStringLiteral("B") : QStringLiteral("C");
        const QString prefix = previousEmployerPrefix(seqNo);
        QStringList columns { QStringLiteral("YCAL_SEQ_NO"), QStringLiteral("YCAL_COMP_NAME"),
            QStringLiteral("YCAL_BUSN_NO") };
        for (const QString &amount : ps::previousEmployerAmountColumns())
            columns << amount;
        for (const QString &c : columns)
            sql += QStringLiteral(", %1.%2 %3%4").arg(alias, c, prefix, c.mid(5));
    }
    return sql;
}

QString previousEmployerJoins()
{
    // The sequence number stands in the ON clause, so an employee without a previous employer
    // keeps the record and gets null fields; in the WHERE clause it would remove the record. The
    // joins go through A, so without a QE020MS row both employers are empty as well.
    QString sql;
    for (int seqNo : { 1, 2 })
        sql += QStringLiteral(" LEFT JOIN QE022DT %1 ON %1.EMP_NO = A.EMP_NO AND %1.YCAL_YEAR = A.YCAL_YEAR"
                              " AND %1.YCAL_SEQ_NO = %2")
                   .arg(seqNo == 1 ? QStringLiteral("B") : QStringLiteral("C"))
                   .arg(seqNo);
    return sql;
}

} // namespace

// QA010MS leads the query and the other tables are left-joined, so an employee without a QE020MS
// row still gives a record, with REG_YN 'N' and null A columns. The defaults set afterwards change
// only this record; the table gets them when DoSave runs.
void TfrmQEI110::readRow()
{
    // The bound controls show the record once it is complete.
    const data::HeldControls held(cdsDef);
    // A.* brings the columns of QE020MS into the record, which lets DoSave bind whatever
    // baseColumnsWritten names. The year is tested in the join and not in the WHERE clause, which
    // would drop employees who have no row yet. The arg call with three texts fills the
    // placeholders in one pass, so a percent sign inside a fragment is not taken for another
    // placeholder.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT A.*, CASE WHEN A.EMP_NO IS NULL THEN 'N' ELSE 'Y' END REG_YN,"
            " CASE A.YCAL_CALC_YN WHEN 'Y' THEN 'Ｏ' WHEN 'N' THEN 'Ｘ' END YCAL_CALC_OX,"
            " CASE A.YCAL_CLOSE_YN WHEN 'Y' THEN 'Ｏ' WHEN 'N' THEN 'Ｘ' END YCAL_CLOSE_OX,"
            " COALESCE(A.YCAL_NTXD_4_8_AMT, 0) + COALESCE(A.YCAL_NTXD_4_11_AMT, 0) + COALESCE(A.YCAL_NTXD_4_12_AMT, 0)"
            " YCAL_BOOK1_TOT_AMT, COALESCE(A.YCAL_NTXD_4_9_AMT, 0) + COALESCE(A.YCAL_NTXD_4_13_AMT, 0)"
            " + COALESCE(A.YCAL_NTXD_4_14_AMT, 0) YCAL_BOOK2_TOT_AMT, COALESCE(A.YCAL_NTXD_4_10_AMT, 0)"
            " + COALESCE(A.YCAL_NTXD_4_15_AMT, 0) + COALESCE(A.YCAL_NTXD_4_16_AMT, 0) YCAL_BOOK3_TOT_AMT,"
            " D.EMP_K_NAME D_EMP_K_NAME, %3 EMP_HOUSE_HOLD_TYPE, D.EMP_CNTRY_IO_TYPE, D.EMP_RET_DATE, "
            "D.EMP_WORK_BGN_DATE,"
            " E.PAY_HMND_MATE_YN, E.PAY_HMND_CHLD_CNT, E.PAY_HMND_BRTH_CNT, E.PAY_HMND_PRNT_CNT, E.PAY_HMND_OBS_CNT,"
            " E.PAY_HMND_REAR_CNT%1 FROM QA010MS D LEFT JOIN QD040MS E ON E.EMP_NO = D.EMP_NO"
            " LEFT JOIN QE020MS A ON A.EMP_NO = D.EMP_NO AND A.YCAL_YEAR = :pYCAL_YEAR%2 WHERE D.EMP_NO = :pEMP_NO")
            .arg(previousEmployerSelect(), previousEmployerJoins(),
                EmpHouseholdSql(dbsDB().engine(), QStringLiteral("D"))));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year).bind(QStringLiteral("pEMP_NO"), empNo());
    q.exec();
    cdsDef->open(q);
    q.close();
    SetNumericFormats(cdsDef);
    // The mask shows the number with dashes; previousEmployer removes them again before the save.
    for (int seqNo : { 1, 2 })
        cdsDef->fieldByName(previousEmployerPrefix(seqNo) + QStringLiteral("BUSN_NO"))
            .setEditMask(QStringLiteral("999-99-99999;0;"));
    // Defaults: empty numbers are 0, empty flags 'N'; a new row takes the household and the
    // dependant counts of the employee's pay base.
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    cdsDef->edit();
    // This runs over the joined fields as well as the table's own. It means that a required amount
    // which is empty at the save was emptied by the user and was not simply null in the table.
    for (int i = 0; i < cdsDef->fieldCount(); ++i) {
        data::Field &f = cdsDef->field(i);
        if (f.isNumeric() && f.isNull())
            f.setAsInteger(0);
    }
    if (registered) {
        // Only an empty flag is filled; a stored value stays as it is.
        for (const char *flag : { "YCAL_HM1D_HOUSE_YN", "YCAL_HM1D_MATE_YN", "YCAL_HM2D_WOMN_YN", "YCAL_HM2D_ONE_YN",
                 "YCAL_FORG_SMPL_RATE_YN", "YCAL_EDIT_YN" })
            if (Value(QLatin1String(flag)).isEmpty())
                SetValue(QLatin1String(flag), QStringLiteral("N"));
    } else {
        // Household type '1' gives 'N'. Any other value, an empty one included, gives 'Y'.
        SetValue(QStringLiteral("YCAL_HM1D_HOUSE_YN"),
            Value(QStringLiteral("EMP_HOUSE_HOLD_TYPE")) == u"1" ? QStringLiteral("N") : QStringLiteral("Y"));
        SetValue(QStringLiteral("YCAL_HM1D_MATE_YN"), Value(QStringLiteral("PAY_HMND_MATE_YN")));
        // Each pair names the field to fill and the field to read. Where the employee has no
        // QD040MS row, the loop above has already turned null numeric counts into 0, so 0 is
        // copied.
        const char *const counts[][2] = { { "YCAL_HM1D_FAM_20_CNT", "PAY_HMND_CHLD_CNT" },
            { "YCAL_HM1D_FAM_YO_CNT", "PAY_HMND_BRTH_CNT" }, { "YCAL_HM1D_FAM_60_CNT", "PAY_HMND_PRNT_CNT" },
            { "YCAL_HM2D_OBS_CNT", "PAY_HMND_OBS_CNT" }, { "YCAL_HM2D_REAR_CNT", "PAY_HMND_REAR_CNT" } };
        for (const auto &c : counts)
            cdsDef->fieldByName(QLatin1String(c[0])).setAsInteger(cdsDef->fieldByName(QLatin1String(c[1])).asInteger());
    }
    cdsDef->post();
}

void TfrmQEI110::DoEdit()
{
    // A refusal sets Mode to 1, outside the editing modes 2 and 3 that ControlExit tests, and
    // refreshes the input state to match.
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    // The call names TfrmRecordForm, so an override in TfrmYearEndForm would not run. It comes
    // before the values below are set, so that they go into a record being edited.
    TfrmRecordForm::DoEdit();
    // A new row starts as type '1', with its attribution period worked out from the year and the
    // employee's service start and retirement date. A row that is already in the table keeps its
    // stored type and dates.
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        SetValue(QStringLiteral("YCAL_TYPE"), QStringLiteral("1"));
        SetValue(
            QStringLiteral("YCAL_BGN_DATE"), ps::attributionStart(m_year, Value(QStringLiteral("EMP_WORK_BGN_DATE"))));
        SetValue(QStringLiteral("YCAL_END_DATE"), ps::attributionEnd(m_year, Value(QStringLiteral("EMP_RET_DATE"))));
    }
}

void TfrmQEI110::cmbYCAL_TYPEChange()
{
    // A choice made while no edit is running must not change the record.
    if (!cdsDef->isEditing())
        return;
    SetValue(
        QStringLiteral("YCAL_TYPE"), cmbYCAL_TYPE->currentIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    if (cmbYCAL_TYPE->currentIndex() != 1)
        return;
    // Type '2' clears the spouse and 부녀자 flags and the five counts of dependants. Going back to
    // type '1' does not bring the old values back; the user has to enter them again or give up the
    // edit.
    SetValue(QStringLiteral("YCAL_HM1D_MATE_YN"), QStringLiteral("N"));
    SetValue(QStringLiteral("YCAL_HM2D_WOMN_YN"), QStringLiteral("N"));
    for (const char *count : { "YCAL_HM1D_FAM_20_CNT", "YCAL_HM1D_FAM_60_CNT", "YCAL_HM1D_FAM_YO_CNT",
             "YCAL_HM2D_OBS_CNT", "YCAL_HM2D_OLD70_CNT" })
        SetValue(QLatin1String(count), QStringLiteral("0"));
}

QGroupBox *TfrmQEI110::group(const QString &caption) const
{
    // An unknown caption gives null. The callers here use the result directly, so they must pass
    // captions that the constructor has registered.
    return m_groups.value(caption);
}

// Returns true also when the screen has no such input, so only an existing input can be refused.
// The value comes from the record and not from the edit's text, which is why DoSave calls
// FlushInput before the checks.
bool TfrmQEI110::checkNumber(const QString &column, int flags, const QString &message)
{
    auto *e = findChild<widgets::DBEdit *>(QStringLiteral("ded") + column);
    if (!e || IsNumber(Value(column), flags))
        return true;
    Refuse(e, message, QStringLiteral("입력오류"));
    return false;
}

// Takes the edits of one group, checks those bound to numeric fields and stops at the first bad
// one, so the user gets one message at a time. Text inputs, such as an employer's name, pass
// through unchecked.
bool TfrmQEI110::checkNumbers(const QString &caption)
{
    // The row holds what was typed as a number once the input is left (commas dropped, so a count
    // is one digit); what can still fail is an empty amount or count.
    for (widgets::DBEdit *e : group(caption)->findChildren<widgets::DBEdit *>()) {
        // Removes the three letters of the prefix: dedYCAL_SPCD_3_SELF_AMT gives
        // YCAL_SPCD_3_SELF_AMT.
        const QString column = e->objectName().mid(3);
        const data::Field *field = cdsDef->findField(column);
        auto *label = findChild<QLabel *>(QStringLiteral("lbl") + column);
        if (!field || !field->isNumeric() || !label)
            continue;
        // A comma is accepted in an amount but not in a count. Zero is accepted in both, so the
        // defaults from readRow pass.
        const bool count = column.endsWith(QLatin1String("_CNT"));
        // The name is the input's label without spaces. The four education counts are replaced,
        // since a label such as 취학전(명) does not fit the sentence: an empty count there reads
        // "5-1-2-3 교육비-취학전인원을 제대로 입력하세요."
        QString name = label->text().remove(u' ') + QStringLiteral("을(를)");
        for (const auto &c : kEducationCounts)
            if (column == QLatin1String(c[0]))
                name = QString::fromUtf8(c[1]) + QStringLiteral("을");
        if (!checkNumber(column, count ? NumNotEmpty | NumZeroAllowed : NumNotEmpty | NumZeroAllowed | NumComma,
                caption + u'-' + name + QStringLiteral(" 제대로 입력하세요.")))
            return false;
    }
    return true;
}

// The checks run in a fixed order and end at the first refusal, because || stops at the first
// failed one. True therefore means that the whole list has passed.
bool TfrmQEI110::checkInputs()
{
    const int amount = NumNotEmpty | NumZeroAllowed | NumComma;
    auto dates = [&](const QString &caption) { return CheckDateEdits(this, group(caption)); };
    // An insurance name held in the row replaces the general word 보장성보험 in the message. The two
    // insurance amounts are checked singly for this reason: checkNumbers would name them by their
    // numbered labels.
    const QString insuranceName = Value(QStringLiteral("YCAL_SPCD_1_GINS_1_NAME")).trimmed();
    if (!checkNumbers(QStringLiteral("1-1-1 인적공제")) || !checkNumbers(QStringLiteral("1-1-2 추가공제"))
        || !checkNumber(QStringLiteral("YCAL_SPCD_1_GINS_1_AMT"), amount,
            kInsuranceGroup + u'-' + (insuranceName.isEmpty() ? QStringLiteral("보장성보험") : insuranceName)
                + QStringLiteral("을(를) 제대로 입력하세요."))
        || !checkNumber(QStringLiteral("YCAL_SPCD_1_GINS_OBS_AMT"), amount,
            kInsuranceGroup + QStringLiteral("-장애인전용보험료를 제대로 입력하세요."))
        || !checkNumbers(QStringLiteral("5-1-2-2 의료비")) || !checkNumbers(kEducationGroup))
        return false;
    // A group gets the number check, the date check or both, according to its inputs: 외국인근로자 holds
    // a reason and dates only, 외국근무 holds amounts and dates.
    if (!checkNumbers(QStringLiteral("3-1-2 주택자금")) || !dates(QStringLiteral("3-1-2 주택자금"))
        || !checkNumbers(kDonationGroup) || !checkNumbers(QStringLiteral("경조비"))
        || !checkNumbers(QStringLiteral("4-1 조세특례")) || !checkNumbers(QStringLiteral("4-9-1 세액감면"))
        || !dates(QStringLiteral("외국인근로자")) || !checkNumbers(QStringLiteral("4-9-2 세액공제"))
        || !checkNumbers(QStringLiteral("외국근무")) || !dates(QStringLiteral("외국근무")))
        return false;
    // The pension and savings amounts are checked as well: an empty one must not reach the row.
    for (const char *caption : { "4-1 개인연금저축", "5-1-1 연금계좌", "4-1-1 주택마련저축" })
        if (!checkNumbers(QString::fromUtf8(caption)))
            return false;
    for (int seqNo : { 1, 2 }) {
        // An employer with a business number or an amount needs its name.
        const QString prefix = previousEmployerPrefix(seqNo);
        if (Value(prefix + QStringLiteral("COMP_NAME")).trimmed().isEmpty() && !previousEmployer(seqNo).isEmpty()) {
            Refuse(findChild<QWidget *>(QStringLiteral("ded") + prefix + QStringLiteral("COMP_NAME")),
                previousEmployerCaption(seqNo) + QStringLiteral("-근무처를 입력하세요."), QStringLiteral("입력오류"));
            return false;
        }
        // This runs for an employer left blank too. Its amounts were set to 0 when the record was
        // read, and zero is allowed, so a blank employer does not hold up the save.
        if (!checkNumbers(previousEmployerCaption(seqNo)))
            return false;
    }
    return true;
}

// Collects one employer from the record, for the check of the name as well as for the save. The
// amounts follow the order of previousEmployerAmountColumns and carry no names, so whoever reads
// them has to count in the same order. "1,500" becomes 1500, and a text that is not a number
// becomes 0.
ps::PreviousEmployerEntry TfrmQEI110::previousEmployer(int seqNo) const
{
    const QString prefix = previousEmployerPrefix(seqNo);
    ps::PreviousEmployerEntry employer;
    employer.compName = Value(prefix + QStringLiteral("COMP_NAME"));
    employer.busnNo = Value(prefix + QStringLiteral("BUSN_NO")).remove(QLatin1Char('-')).trimmed();
    for (const QString &amount : ps::previousEmployerAmountColumns())
        employer.amounts.push_back(Value(prefix + amount.mid(5)).remove(QLatin1Char(',')).toLongLong());
    return employer;
}

void TfrmQEI110::DoSave()
{
    // Comes first so that what was typed into the input with the focus is in the record before
    // Value reads it.
    FlushInput();
    const QString type = Value(QStringLiteral("YCAL_TYPE"));
    if (type != u"1" && type != u"2") {
        Refuse(cmbYCAL_TYPE, QStringLiteral("정산구분을 선택하세요."), QStringLiteral("입력오류"));
        return;
    }
    // Type '2' depends on the year and the retirement date. The combo lets the user pick it
    // freely, so the rule is applied here.
    if (type == u"2" && !ps::midYearSettlementAllowed(m_year, Value(QStringLiteral("EMP_RET_DATE")))) {
        Refuse(cmbYCAL_TYPE, ps::midYearRefusal(m_year), QStringLiteral("입력오류"));
        return;
    }
    if (!checkInputs())
        return;
    // DoEdit has asked this already, but the file may have been created while the record was open.
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("저장")))
        return;
    const QString emp = empNo();
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    // REG_YN tells how things stood when the record was read, so the table is asked again before
    // an INSERT. An update needs no such test. The result is empty when there is no row.
    if (!registered
        && !db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT 1 FROM QE020MS WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR"),
            { { QStringLiteral("pEMP_NO"), emp }, { QStringLiteral("pYCAL_YEAR"), m_year } })
                .isEmpty()) {
        Refuse(nullptr,
            QStringLiteral("정산년도 : ") + m_year + QStringLiteral("\r사원번호 : [") + emp + QStringLiteral("] ")
                + Value(QStringLiteral("D_EMP_K_NAME"))
                + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
            QStringLiteral("중복"));
        return;
    }
    // A save puts the settlement back to not computed and not closed, because an earlier
    // computation no longer matches the changed base data. The two YN fields go into the table;
    // the two OX fields come from the query's CASE expressions and are set only to keep the
    // display in step.
    SetValue(QStringLiteral("YCAL_CALC_YN"), QStringLiteral("N"));
    SetValue(QStringLiteral("YCAL_CALC_OX"), QStringLiteral("Ｘ"));
    SetValue(QStringLiteral("YCAL_CLOSE_YN"), QStringLiteral("N"));
    SetValue(QStringLiteral("YCAL_CLOSE_OX"), QStringLiteral("Ｘ"));
    // The management number, the row, the previous employers and the dependent rows belong to one
    // transaction, which the commit below ends. A transaction that is already open is used as it
    // is.
    dbsDB().beginIfNone();
    const database::CounterUser user { SessionEmpNo, LocalIP };
    // A number is drawn only for a new row that has none, so editing does not use up numbers. If
    // none can be had, the field is left empty.
    if (!registered && Value(QStringLiteral("YCAL_MNG_NO")).isEmpty())
        SetValue(QStringLiteral("YCAL_MNG_NO"), ps::nextYearEndMngNo(dbsDB(), m_year, user).value_or(QString()));
    // Taken from the table itself; the statement and the bindings below both run over this list,
    // so they cannot differ.
    const QStringList columns = baseColumnsWritten(dbsDB());
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = :p") + c;
    // Both statements name the parameter of a column :p and the column, so one binding loop serves
    // them. In the INSERT the first ":p" stands in the template and the join adds the others:
    // YCAL_TYPE and YCAL_MNG_NO give ":pYCAL_TYPE, :pYCAL_MNG_NO".
    db::Query q(dbsDB(),
        registered ? QStringLiteral("UPDATE QE020MS SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                                    " WHERE EMP_NO = :pEMP_NO AND YCAL_YEAR = :pYCAL_YEAR")
                         .arg(sets.join(QStringLiteral(", ")))
                   : QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, %1, U_EMP_NO, U_DATE, U_IP) VALUES"
                                    " (:pEMP_NO, :pYCAL_YEAR, :p%2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                         .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :p"))));
    // Values are bound as text without their separators: "1,200,000" goes in as 1200000.
    for (const QString &c : columns)
        q.bind(QStringLiteral("p") + c, Value(c).remove(QLatin1Char(',')));
    // The two keys are bound apart from the loop because baseColumnsNotWritten excludes them; the
    // audit parameters follow for the same reason.
    q.bind(QStringLiteral("pEMP_NO"), emp).bind(QStringLiteral("pYCAL_YEAR"), m_year);
    forms::bindAudit(q);
    q.exec();
    // Both employers are handed over at each save, an empty one included, so that
    // SavePreviousEmployer also learns of an employer the user has cleared.
    for (int seqNo : { 1, 2 })
        ps::SavePreviousEmployer(dbsDB(), emp, m_year, seqNo, previousEmployer(seqNo), user);
    // Runs after the main row has been written. The flag tells whether that row is new.
    ps::CreateYearSatellites(dbsDB(), emp, m_year, type, !registered, user);
    // With REG_YN at 'Y' the next save of this record takes the UPDATE branch and skips the
    // duplicate test.
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("Y"));
    cdsDef->post();
    dbsDB().commit();
    // Set only after the commit, so a refusal or an exception before this point does not report a
    // saved record.
    SaveOk = 1;
    // The list shows the saved type.
    cdsEmp->edit();
    cdsEmp->fieldByName(QStringLiteral("YCAL_TYPE_NAME"))
        .setAsString(type == u"1" ? QStringLiteral("연말") : QStringLiteral("중도"));
    cdsEmp->post();
    SetInputState(1);
    MsgBox(QStringLiteral("저장 되었습니다."), QStringLiteral("저장"), MsgInformation);
}

void TfrmQEI110::DoDelete()
{
    // InputStateSet gives no delete right for a row that is not in the table; the test here holds
    // whatever way the method is reached.
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("삭제")))
        return;
    const QString emp = empNo();
    // A row that has been computed already gets a stronger question, since the result is lost with
    // the base data. It can still be deleted.
    const QString last = Value(QStringLiteral("YCAL_CALC_YN")) == u"Y"
        ? QStringLiteral("이미 정산 처리가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : QStringLiteral("삭제 하시겠습니까?");
    // Any answer but yes ends the method before the transaction begins.
    if (MsgBox(QStringLiteral("정산년도 : ") + m_year + QStringLiteral("\r사원번호 : [") + emp + QStringLiteral("] ")
                + Value(QStringLiteral("D_EMP_K_NAME")) + QStringLiteral("\r\r") + last,
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    ps::DeleteYearEndRow(dbsDB(), emp, m_year);
    // Emptying the type gives the cell its tint back, as for an employee with nothing entered.
    cdsEmp->edit();
    cdsEmp->fieldByName(QStringLiteral("YCAL_TYPE_NAME")).setAsString(QString());
    cdsEmp->post();
    dbsDB().commit();
    SaveOk = 1;
    // Reads the employee again. The QE020MS row is gone, so REG_YN is 'N' and the household and
    // dependant counts come from the pay base once more, ready for a new entry.
    loadRow();
    MsgBox(QStringLiteral("삭제 되었습니다."), QStringLiteral("삭제"), MsgInformation);
}
