/*
 * Searches the year-end tax settlement rows of a year, shows them in a wide banded grid and prints
 * them as ledger, receipt or combined sheet. The search boxes are copied into SearchWhere, from
 * which both the WHERE text and its bound values are made, so the two must be built from the same
 * state. openRows fills whichever dataset it is given through the shared qryQuery: cdsDef for the
 * grid, cdsBook for the ledger and cdsPrt143 for the combined sheet. PrintForm picks the form by
 * print kind and gives it a cloned cursor. The receipt viewer is separate and works from the
 * search boxes, not from the rows.
 */
#include "settlement/QES140.h"

#include "database/procs/settlement/YearEndRows.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/data/HeldControls.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEP141.h"
#include "settlement/QEP142.h"
#include "settlement/QEP143.h"
#include "settlement/ReportViewers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

namespace {

// The grid's column groups: the group's title, then its columns as "FIELD:title" separated by
// ";" ("-FIELD:title" hidden).
const char *const kYearEndQueryGroups[][2] = {
    { "사원",
        "EMP_NO:사원번호;EMP_K_NAME:성명;ANN_AFF_DEPT_NAME:부서;EMP_SOC_ID_SHOWN:주민등록번호;ANN_POS_NAME:직위;"
        "EMP_ADDR:주소" },
    { "기본",
        "YCAL_TYPE_NAME:정산구분;YCAL_CALC_OX:정산여부;YCAL_CLOSE_OX:파일생성;YCAL_MNG_NO:관리번호;"
        "YCAL_FORG_SMPL_RATE_YN:외국인단일세율;YCAL_BGN_DATE:귀속시작일;YCAL_END_DATE:귀속종료일" },
    { "주(현)근무지",
        "YCAL_WKIN_0_SAL_AMT:주(현)-급여;YCAL_WKIN_0_BON1_AMT:주(현)-상여;"
        "YCAL_WKIN_0_BON2_AMT:주(현)-인정상여;YCAL_WKIN_0_TOT_AMT:주(현)-합계" },
    { "종(전)근무지1",
        "YCAL1_COMP_NAME:종(전)1-근무처;YCAL1_BUSN_NO:종(전)1-사업자번호;YCAL1_SAL_TOT_AMT:종(전)1-급여;"
        "YCAL1_BON1_TOT_AMT:종(전)1-상여;YCAL1_BON2_TOT_AMT:종(전)1-인정상여;"
        "YCAL_WKIN_1_TOT_AMT:종(전)1-합계" },
    { "종(전)근무지2",
        "YCAL2_COMP_NAME:종(전)2-근무처;YCAL2_BUSN_NO:종(전)2-사업자번호;YCAL2_SAL_TOT_AMT:종(전)2-급여;"
        "YCAL2_BON1_TOT_AMT:종(전)2-상여;YCAL2_BON2_TOT_AMT:종(전)2-인정상여;"
        "YCAL_WKIN_2_TOT_AMT:종(전)2-합계" },
    { "종(전)근무지3",
        "YCAL3_COMP_NAME:종(전)3-근무처;YCAL3_BUSN_NO:종(전)3-사업자번호;YCAL3_BON1_TOT_AMT:종(전)3-상여;"
        "YCAL3_SAL_TOT_AMT:종(전)3-급여;YCAL3_BON2_TOT_AMT:종(전)3-인정상여;"
        "YCAL_WKIN_3_TOT_AMT:종(전)3-합계" },
    { "납세조합",
        "YCAL9_COMP_NAME:납세조합-근무처;YCAL9_BUSN_NO:납세조합-사업자번호;YCAL9_SAL_TOT_AMT:납세조합-급여;"
        "YCAL9_BON1_TOT_AMT:납세조합-상여;YCAL9_BON2_TOT_AMT:납세조합-인정상여;"
        "YCAL_WKIN_9_TOT_AMT:납세조합-합계" },
    { "비과세",
        "YCAL_FTAX_FORG_AMT:비과세-국외근로;YCAL_FTAX_NIGHT_AMT:비과세-야간근로;YCAL_FTAX_OTH_AMT:비과세-기타" },
    { "총소득", "YCAL_INCM_TOT_AMT:총급여;YCAL_INCM_DAMT:근로소득공제;YCAL_INCM_AMT:근로소득금액" },
    { "1.1_1 인적공제-기본공제",
        "YCAL_HM1D_SELF_DAMT:본인공제액;YCAL_HM1D_MATE_YN:배우자공제;"
        "YCAL_HM1D_MATE_DAMT:배우자공제액;YCAL_HM1D_FAM_20_CNT:20세이하인원;"
        "YCAL_HM1D_FAM_60_CNT:60세이상인원;YCAL_HM1D_FAM_YO_CNT:형제자매인원;"
        "YCAL_HM1D_FAM_DAMT:부양가족 공제액" },
    { "1.1_2 인적공제-추가공제",
        "YCAL_HM2D_OLD70_CNT:경로우대 (70세)인원;YCAL_HM2D_OLD70_DAMT:경로우대(70세)공제액;"
        "YCAL_HM2D_OBS_CNT:장애인인원;YCAL_HM2D_OBS_DAMT:장애인공제액;"
        "YCAL_HM2D_WOMN_YN:부녀자공제;YCAL_HM2D_WOMN_DAMT:부녀자공제액;"
        "YCAL_HM2D_ONE_DAMT:한부모소득공제" },
    { "1.2_1 연금보험료 공제", "YCAL_PENS_DAMT:연금보험료공제" },
    { "1.3_1 특별소득공제-건강보험료 등",
        "YCAL_SPCD_1_HINS_AMT:건강보험;YCAL_SPCD_1_EINS_AMT:고용보험;YCAL_SPCD_1_DAMT:보험료 공제액" },
    { "1.3_2 특별소득공제-주택자금",
        "YCAL_SPCD_4_2_REFN_AMT:대출기관;YCAL_SPCD_4_2_2_REFN_AMT:거주자;YCAL_SPCD_4_2_DTRG_AMT:공제액;"
        "YCAL_SPCD_4_4_I_REFN_AMT:장기주택저당차입금이자(15년미만);-YCAL_SPCD_4_3_1_DAMT:공제액1;"
        "YCAL_SPCD_4_3_I_REFN_AMT:장기주택저당차입금이자(15~29년);-YCAL_SPCD_4_3_2_DAMT:공제액2;"
        "YCAL_SPCD_4_5_I_REFN_AMT:장기주택저당차입금이자(30년이상);-YCAL_SPCD_4_3_3_DAMT:공제액3;"
        "YCAL_SPCD_4_6_I_REFN_AMT:장기주택저당차입금이자(고정금리);-YCAL_SPCD_4_3_4_DAMT:공제액4;"
        "YCAL_SPCD_4_7_I_REFN_AMT:장기주택저당차입금이자(기타);-YCAL_SPCD_4_3_5_DAMT:공제액5;"
        "YCAL_SPCD_4_15_1_I_REFN_AMT:2015년이후 고정·비거치;YCAL_SPCD_4_15_1_I_REFN_DAMT:공제액;"
        "YCAL_SPCD_4_15_2_I_REFN_AMT:2015년이후 고정또는비거치;YCAL_SPCD_4_15_2_I_REFN_DAMT:공제액;"
        "YCAL_SPCD_4_15_3_I_REFN_AMT:2015년이후 기타;YCAL_SPCD_4_15_3_I_REFN_DAMT:공제액;"
        "YCAL_SPCD_4_15_4_I_REFN_AMT:2015년이후 10~15년;YCAL_SPCD_4_15_4_I_REFN_DAMT:공제액;"
        "YCAL_SPCD_4_3_DTRG_AMT:이자상환공제계" },
    { "1.3_3 기부금(이월)",
        "YCAL_SPCD_5_ALL_OLD_AMT:기부금_법정 (이월);YCAL_SPCD_5_KNOW_1_OLD_AMT:기부금_특례 (이월);"
        "YCAL_SPCD_5_KNOW_4_OLD_AMT:기부금_공인신탁 (이월);"
        "YCAL_SPCD_5_KNOW_2_1_OLD_AMT:지정(종교) 이월;YCAL_SPCD_5_KNOW_2_OLD_AMT:지정기부금 _이월;"
        "YCAL_SPCD_5_DAMT:기부금공제액" },
    { "1.3_9 특별공제-경조비", "" },
    { "1.3 특별소득공제-계", "YCAL_SPCD_TOT_AMT:특별공제합계액" },
    { "1.3 차감소득금액", "YCAL_RSLT_INCM_AMT:차감소득금액" },
    { "", "-YCAL_HM2D_REAR_CNT:자녀양육비인원;-YCAL_HM2D_REAR_DAMT:자녀양육비공제액" },
    { "2.2_1 개인연금저축", "YCAL_NTXD_1_AMT:개인연금저축;YCAL_NTXD_1_DAMT:개인연금저축소득공제액" },
    { "2.2_2 소기업 소상공인 공제부금", "YCAL_NTXD_7_AMT:소기업소상공인부금;YCAL_NTXD_7_DAMT:소기업소상공인공제금액" },
    { "2.2_3 주택마련저축",
        "YCAL_NTXD_3_1_AMT:투자조합출자금1;YCAL_NTXD_3_2_AMT:투자조합출자금2;"
        "YCAL_NTXD_3_DAMT:투자조합출자금등소득공제액;-YCAL_SPCD_4_1_KIND:저축구분;"
        "YCAL_SPCD_4_1_1_AMT:주택청약종합저축;YCAL_SPCD_4_1_2_AMT:주택청약저축;"
        "YCAL_SPCD_4_1_3_AMT:근로자주택마련저축;YCAL_SPCD_4_1_DAMT:주택마련저축공제액" },
    { "2.2_4 조세특례_신용카드등 공제",
        "YCAL_NTXD_4_2_AMT:학원지로납부금액;YCAL_NTXD_4_1_AMT:신용카드사용금액;YCAL_NTXD_4_3_AMT:직불카드사용금액;"
        "YCAL_NTXD_4_4_AMT:현금영수증 사용금액;YCAL_NTXD_4_16_AMT:전통시장 사용금액;"
        "YCAL_NTXD_4_7_AMT:대중교통사용금액;YCAL_NTXD_4_11_AMT:도서_신용카드;YCAL_NTXD_4_13_AMT:도서-직불카드;"
        "YCAL_NTXD_4_15_AMT:도서-현금영수증;YCAL_NTXD_4_16_2020_AMT:2023년 사용금액;"
        "YCAL_NTXD_4_TOT_AMT:신용카드외 합계;YCAL_NTXD_4_DAMT:신용카드등소득공제액" },
    { "2.2_5 기타 공제",
        "YCAL_NTXD_5_AMT:우리사주조합출연금;YCAL_NTXD_5_DAMT:우리사주조합출연금소득공제액;"
        "-YCAL_NTXD_8_1_AMT:장기주식형저축1;-YCAL_NTXD_8_2_AMT:장기주식형저축2;"
        "-YCAL_NTXD_8_3_AMT:장기주식형저축3;YCAL_NTXD_8_DAMT:장기주식형저축공제액;"
        "YCAL_NTXD_10_AMT:장기투자증권소득공제;YCAL_NTXD_10_DAMT:장기투자증권소득공제액;"
        "YCAL_NTXD_11_DAMT:청년형장기집합투자공제;YCAL_NTXD_11_AMT:청년형장기집합투자증권저축;"
        "-YCAL_NTXD_6_AMT:기타;-YCAL_NTXD_6_DAMT:기타공제액" },
    { "2.2_9 조세특례_공제합계액", "YCAL_NTXD_TOT_AMT:조특공제합계액" },
    { "3.1_1 세액공제-근로소득세액공제", "YCAL_TAXD_1_DAMT:근로소득세액공제" },
    { "3.2_1 세액공제_결혼세액공제", "YCAL_SPCD_6_DAMT:결혼세액공제" },
    { "3.3_1 세액공제-자녀세액공제",
        "YCAL_TAXD_6_DAMT:다자녀추가공제;YCAL_TAXD_21_REAR_DAMT:6세이하;YCAL_TAXD_22_FAM_BON_DAMT:출생.입양 " },
    { "3.4_1 세액공제-연금계좌세액공제",
        "YCAL_TAXD_11_RETI_DAMT:퇴직연금;YCAL_TAXD_11_RETI_LDAMT:퇴직연금공제액;YCAL_NTXD_2_AMT:연금저축;"
        "YCAL_TAXD_11_PRAS_LDAMT:연금저축소득공제액;YCAL_TAXD_11_ISA_AMT:ISA계좌 추가납임금액;"
        "YCAL_TAXD_11_ISA_LDAMT:ISA계좌 공제금액" },
    { "3.5_1 세액공제_보험료",
        "YCAL_SPCD_1_GINS_1_AMT:보장성보험납입액;YCAL_SPCD_1_GINS_DAMT:보장성보험공제대상액;"
        "YCAL_SPCD_1_GINS_OBS_AMT:보장성보험장애인전용납입액;"
        "YCAL_TAXD_12_GINS_OBS_DAMT:보장성보험 장애인전용공제대상액;"
        "YCAL_TAXD_12_GINS_TOT_DAMT:보험료세액공제" },
    { "3.5_2 세액공제-의료비",
        "YCAL_SPCD_2_NORM_AMT:일반의료비;YCAL_SPCD_2_OLD_AMT:본인/경로자의료비;"
        "YCAL_SPCD_2_OBS_AMT:장애인의료비;YCAL_SPCD_6_MEDI_INSU_AMT:실손보험금;"
        "YCAL_SPCD_2_DAMT:의료비공제대상금액;YCAL_TAXD_13_MEDI_LDAMT:의료비세액공제" },
    { "3.5_3 세액공제-교육비",
        "YCAL_SPCD_3_SELF_AMT:본인교육비;YCAL_SPCD_3_MATE_AMT:배우자교육비;"
        "YCAL_SPCD_3_BEFR_CNT:취학전인원;YCAL_SPCD_3_BEFR_AMT:취학전교육비;"
        "YCAL_SPCD_3_SCH_CNT:초중고인원;YCAL_SPCD_3_SCH_AMT:초중고교육비;"
        "YCAL_SPCD_3_UNIV_CNT:대학교인원;YCAL_SPCD_3_UNIV_AMT:대학교교육비;"
        "YCAL_SPCD_3_OBS_CNT:장애인인원;YCAL_SPCD_3_OBS_AMT:장애인교육비;"
        "YCAL_TAXD_14_EDUC_LDAMT:교육비세액공제" },
    { "3.5_4 세액공제-기부금",
        "YCAL_SPCD_5_POLI_DAMT:기부정치자금(10만);YCAL_TAXD_16_1_DTRG_AMT:10만원초과대상액;"
        "YCAL_TAXD_16_1_DAMT:정치자금_세액;YCAL_SPCD_5_TOWN_DAMT:고향사랑기부(10만);"
        "YCAL_TAXD_16_7_DTRG_AMT:10만원초과대상액;YCAL_TAXD_16_7_DAMT:고향사랑세액;"
        "YCAL_TAXD_16_2_DTRG_AMT:법정기부대상액;YCAL_TAXD_16_2_DAMT:법정기부금세액;YCAL_SPCD_5_TRUN_AMT:노조비;"
        "YCAL_TAXD_16_6_DTRG_AMT:지정_대상액;YCAL_TAXD_16_6_DAMT:지정기부금_세액;"
        "YCAL_TAXD_16_5_DTRG_AMT:지정_종교_대상액;YCAL_TAXD_16_5_DAMT:지정_종교_세액;"
        "YCAL_GIBU_TOT_DAMT:기부금세액공제합계" },
    { "3.5_9 세액공제_기타",
        "YCAL_TAXD_17_MONT_AMT:월세액;YCAL_TAXD_17_MONT_DTRG_AMT:월세세액공제액;"
        "YCAL_TAXD_2_DAMT:납세조합공제액;YCAL_TAXD_3_AMT:주택차입금이자;"
        "YCAL_TAXD_3_DAMT:주택차입금이자공제액;YCAL_TAXD_4_AMT:장기증권저축;"
        "YCAL_TAXD_4_DAMT:장기증권저축공제액;YCAL_TAXD_5_AMT:외국납부;"
        "YCAL_TAXD_5_DAMT:외국납부공제액" },
    { "3.5_6 세액공제(외국납부)-외국근무",
        "-YCAL_TAXD_5_CNTRY_NAME:국외근무처;-YCAL_TAXD_5_PAYM_DATE:납부일;-YCAL_TAXD_5_FORG_AMT:외화;"
        "-YCAL_TAXD_5_WON_AMT:원화;-YCAL_TAXD_5_RECP_DATE:접수일;-YCAL_TAXD_5_SUBM_DATE:제출일" },
    { "세액공제계",
        "YCAL_STND_DTAX:표준세액공제;YCAL_TOT_LIM_AMT:종합한도초과액;"
        "YCAL_INCM_TAX_STND_AMT:종합소득과세표준액;YCAL_TAX_AMT:산출세액;YCAL_TAXD_TOT_AMT:세액공제합계액" },
    { "세액감면",
        "YCAL_TAXR_1_AMT:소득세법;YCAL_TAXR_1_DAMT:소득세법공제액;YCAL_TAXR_2_AMT:조세특례제한법;"
        "YCAL_TAXR_2_DAMT:조세특례제한법공제액;YCAL_TAXR_TOT_AMT:세액감면합계액" },
    { "세액감면(조세특례제한법)-외국인근로자",
        "YCAL_TAXR_2_REAS:입국목적;YCAL_TAXR_2_BGN_DATE:감면시작일;YCAL_TAXR_2_END_DATE:감면종료일;"
        "YCAL_TAXR_2_RECP_DATE:신청서접수일;YCAL_TAXR_2_SUBM_DATE:신청서제출일" },
    { "세액결정", "YCAL_TAX_CALC_AMT:결정세액" },
    { "세액명세",
        "YCAL_TAX_CALC_INCM_AMT:결정세액소득세;YCAL_TAX_CALC_RESD_AMT:결정세액주민세;"
        "YCAL_TAX_CALC_SPC_AMT:결정세액농특세;YCAL_TAX_PAYM_1_INCM_AMT:기납부세액-종(전) 소득세;"
        "YCAL_TAX_PAYM_1_RESD_AMT:기납부세액-종(전) 주민세;YCAL_TAX_PAYM_1_SPC_AMT:기납부세액-종(전) 농특세;"
        "YCAL_TAX_PAYM_0_INCM_AMT:기납부세액-주(현) 소득세;YCAL_TAX_PAYM_0_RESD_AMT:기납부세액-주(현) 주민세;"
        "YCAL_TAX_PAYM_0_SPC_AMT:기납부세액-주(현) 농특세;YCAL_TAX_RSLT_INCM_AMT:차감소득세;"
        "YCAL_TAX_RSLT_RESD_AMT:차감주민세" },
};

// The grid's columns under their groups; employee and basic columns centred, the address left,
// amounts right.
QVector<widgets::GridColumn> yearEndQueryColumns(QVector<widgets::GridBand> &bands)
{
    // Turns the group table into a flat column list plus bands that refer to it by index. The
    // first group has 6 columns and becomes the band 0 to 5, the second has 7 and becomes 6 to 12.
    // The caller passes in an empty band list, which is filled here.
    QVector<widgets::GridColumn> columns;
    for (int g = 0; g < int(std::size(kYearEndQueryGroups)); ++g) {
        // The index the group's first column will get; it also shows afterwards whether the group
        // added anything.
        const int first = int(columns.size());
        for (const QString &entry : QString::fromUtf8(kYearEndQueryGroups[g][1]).split(u';', Qt::SkipEmptyParts)) {
            // "-YCAL_SPCD_4_3_1_DAMT:공제액1" becomes the hidden column YCAL_SPCD_4_3_1_DAMT with the
            // title 공제액1. The dash must be cut off, since it is not part of the field name.
            const bool hidden = entry.startsWith(u'-');
            const QString field = entry.section(u':', 0, 0).mid(hidden ? 1 : 0);
            widgets::GridColumn c(field, entry.section(u':', 1), field == QLatin1String("EMP_ADDR") ? 300 : 100);
            c.visible = !hidden;
            // Beyond the first two groups the ending of the field name decides: YCAL1_COMP_NAME is
            // centred, while YCAL1_SAL_TOT_AMT goes to the right. A new text column with another
            // ending would be aligned like an amount.
            const bool text = g < 2 || field.endsWith(QLatin1String("_NAME")) || field.endsWith(QLatin1String("_NO"))
                || field.endsWith(QLatin1String("_DATE")) || field.endsWith(QLatin1String("_YN"))
                || field.endsWith(QLatin1String("_REAS")) || field.endsWith(QLatin1String("_KIND"));
            // The address is tested first because it belongs to the first group and would
            // otherwise be centred as text.
            c.alignment = field == QLatin1String("EMP_ADDR") ? Qt::AlignLeft | Qt::AlignVCenter
                : text                                       ? Qt::AlignCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter;
            columns << c;
        }
        // A group with an empty column list, such as "1.3_9 특별공제-경조비", gets no band, as its last
        // index would lie before its first. Hidden columns do count, so a group made up of hidden
        // columns still has its band.
        if (int(columns.size()) > first)
            bands.append({ QString::fromUtf8(kYearEndQueryGroups[g][0]), first, int(columns.size()) - 1, {} });
    }
    return columns;
}

// Needs a box from yearEndRadioBox, because the button is added to the layout that the box already
// has. Buttons with the same parent exclude one another in Qt, so each box holds one independent
// choice.
QRadioButton *yearEndRadio(QGroupBox *box, const char *name, const char *caption)
{
    auto *b = new QRadioButton(QString::fromUtf8(caption), box);
    b->setObjectName(QLatin1String(name));
    box->layout()->addWidget(b);
    return b;
}

// Creates the empty box with its row layout; the layout is installed by passing the box to its
// constructor, ready for yearEndRadio.
QGroupBox *yearEndRadioBox(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    return box;
}

} // namespace

TfrmQES140::TfrmQES140(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQES140"));
    setWindowTitle(QStringLiteral("연말정산 조회"));
    // The list is for looking up and printing only, so the record buttons are dropped and the
    // input panel is hidden.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 44);
    // Type and calculation state sit in separate boxes so that choosing in one does not clear the
    // choice in the other.
    QGroupBox *type = yearEndRadioBox(panSearch, "grpSearchYCAL_TYPE", "정산구분");
    rbtSearchYCAL_TYPE_All = yearEndRadio(type, "rbtSearchYCAL_TYPE_All", "전체");
    rbtSearchYCAL_TYPE_1 = yearEndRadio(type, "rbtSearchYCAL_TYPE_1", "연말");
    rbtSearchYCAL_TYPE_2 = yearEndRadio(type, "rbtSearchYCAL_TYPE_2", "중도");
    s.layout()->addWidget(type);
    QGroupBox *calc = yearEndRadioBox(panSearch, "grpSearchYCAL_CALC_YN", "정산여부");
    rbtSearchYCAL_CALC_YN_All = yearEndRadio(calc, "rbtSearchYCAL_CALC_YN_All", "전체");
    rbtSearchYCAL_CALC_YN_Y = yearEndRadio(calc, "rbtSearchYCAL_CALC_YN_Y", "정산");
    rbtSearchYCAL_CALC_YN_N = yearEndRadio(calc, "rbtSearchYCAL_CALC_YN_N", "미정산");
    s.layout()->addWidget(calc);
    s.layout()->addStretch(1);

    // The print kinds, the paper and the receipt viewer on the button bar.
    grpPrintKind = yearEndRadioBox(panButtons, "grpPrintKind", "출력구분");
    rbtPrintBook = yearEndRadio(grpPrintKind, "rbtPrintBook", "징수부");
    rbtPrintReceiptTake = yearEndRadio(grpPrintKind, "rbtPrintReceiptTake", "영수증(소득자)");
    rbtPrintReceiptGive = yearEndRadio(grpPrintKind, "rbtPrintReceiptGive", "영수증(보관용)");
    rbtPrintTotal = yearEndRadio(grpPrintKind, "rbtPrintTotal", "징수부+영수증");
    rbtPrintReceiptRpt = yearEndRadio(grpPrintKind, "rbtPrintReceiptRpt", "영수증(보고용)");
    grbPaperSize = yearEndRadioBox(panButtons, "grbPaperSize", "용지구분");
    rbtPrintNormal = yearEndRadio(grbPaperSize, "rbtPrintNormal", "일반");
    rbtPrintA3 = yearEndRadio(grbPaperSize, "rbtPrintA3", "A3");
    rbtPrintNormal->setChecked(true);
    // The paper choice concerns the combined sheet alone. It stays hidden until rbtPrintTotalClick
    // shows it.
    grbPaperSize->hide();
    BitBtn1 = new widgets::Button(panButtons);
    BitBtn1->setText(QStringLiteral("영수증출력"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Each insert goes to position 0 and pushes the earlier ones back, so the bar ends up with
    // print kind, paper size and receipt button in that order.
    panButtons->contentLayout()->insertWidget(0, BitBtn1);
    panButtons->contentLayout()->insertWidget(0, grbPaperSize);
    panButtons->contentLayout()->insertWidget(0, grpPrintKind);
    // All five kinds are connected, not just the combined one, because picking another kind has to
    // hide the paper box again. The clicked signal is not sent by setChecked, so the default set
    // in FormCreate does not run the handler.
    for (QRadioButton *b :
        { rbtPrintBook, rbtPrintReceiptTake, rbtPrintReceiptGive, rbtPrintTotal, rbtPrintReceiptRpt })
        connect(b, &QRadioButton::clicked, this, widgets::handler(this, &TfrmQES140::rbtPrintTotalClick));
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQES140::BitBtn1Click));

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    cdsBook = Builder::dataSet(this, QStringLiteral("cdsBook"));
    AddList(cdsBook);
    cdsPrt143 = Builder::dataSet(this, QStringLiteral("cdsPrt143"));
    QVector<widgets::GridBand> bands;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, yearEndQueryColumns(bands));
    rgrDef->setBands(bands);
    // Employee number and name stay in view while the many amount columns are scrolled.
    rgrDef->setFixedColumns(2);
    // Not calculated, not filed or no value: the flag cells are painted.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        // The mark compared with is the full-width letter Ｏ; an ordinary O would not match and its
        // cell would be painted. The field name is looked up from the column index, so the
        // painting does not depend on the position of the two flag columns.
        const QString field = rgrDef->column(column).field;
        if ((field == QLatin1String("YCAL_CALC_OX") || field == QLatin1String("YCAL_CLOSE_OX"))
            && rgrDef->cellText(row, column) != QStringLiteral("Ｏ"))
            style.background = QColor(200, 220, 255);
    });
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQES140::rgrDefDblClick));
}

void TfrmQES140::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // For a user turned away here the year, the default choices and the popup handlers are not
    // set.
    if (!CheckHrScreen(this))
        return;
    // Must come before setLookup below, which reads this box.
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    rbtSearchYCAL_TYPE_All->setChecked(true);
    rbtSearchYCAL_CALC_YN_All->setChecked(true);
    rbtPrintBook->setChecked(true);
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) { LookupCodeNameDB(this, sender); };
    // The year may have been changed since the popup was last set up, so the condition is rebuilt
    // before the popup takes its parameters.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        setLookup();
        SetPopupParams(this, sender);
    };
    setLookup();
    RefreshListState();
}

// Employees with a year-end row of the year typed (the workstation's year when it is no valid
// year); the year is four digits either way.
void TfrmQES140::setLookup()
{
    const QString typed = medSearchYCAL_YEAR->text();
    // A year is checked by completing it to a date: "2024" becomes 2024-01-01 and passes, while
    // "20" gives no valid date and today's year is used instead.
    const QString year = IsValidDate(typed + QStringLiteral("-01-01"), false) ? typed : GetToday().left(4);
    // The year becomes part of the SQL text and is not bound, so only the value checked above may
    // be used here. The alias A in the condition is the employee table of the popup's own query.
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(QStringLiteral(" and exists (select EMP_NO from QE020MS where EMP_NO = A.EMP_NO and YCAL_YEAR = '")
            + year + QStringLiteral("') ")),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
}

// Takes a snapshot of the search boxes. The ledger query reads SearchWhere and not the boxes, so
// editing a box after the search does not by itself change what the ledger covers. Choosing 전체
// leaves the type or calculation code empty.
void TfrmQES140::BuildSearchWhere()
{
    SearchWhere.year = medSearchYCAL_YEAR->text();
    SearchWhere.empNo = edtSearchEMP_NO->text().trimmed();
    SearchWhere.type = typeCode();
    SearchWhere.calc = rbtSearchYCAL_CALC_YN_Y->isChecked() ? QStringLiteral("Y")
        : rbtSearchYCAL_CALC_YN_N->isChecked()              ? QStringLiteral("N")
                                                            : QString();
}

// Runs a statement and loads its rows into the given dataset. The SQL must contain the text of
// yearEndWhere for the current SearchWhere, because the values bound here come from that same
// object; changing SearchWhere between building the text and this call would make the two
// disagree.
void TfrmQES140::openRows(data::DataSet *rows, const QString &sql)
{
    rows->close();
    // qryQuery is shared by the grid, ledger and combined queries, so it is closed before it gets
    // a new statement and again once the rows are loaded.
    qryQuery->close();
    qryQuery->prepare(sql);
    ps::bindYearEndWhere(*qryQuery, SearchWhere);
    qryQuery->exec();
    rows->open(*qryQuery);
    qryQuery->close();
}

void TfrmQES140::setFieldFormats(data::DataSet *rows)
{
    // Every field's format changes: the bound grid shows the result once.
    const data::HeldControls hold(rows);
    // Goes by the type of each field and not by a list of names, so new amount columns get their
    // thousands separators without a change here.
    for (int i = 0; i < rows->fieldCount(); ++i) {
        data::Field &f = rows->field(i);
        if (f.isNumeric())
            f.setDisplayFormat(QStringLiteral("#,##0"));
    }
    // The three datasets have different columns, hence findField with a test for null. The mask
    // shows 12345678 as 1234-5678 and leaves the stored value without the dash.
    if (data::Field *f = rows->findField(QStringLiteral("YCAL_MNG_NO")))
        f->setEditMask(QStringLiteral("9999-9999;0;"));
    for (const char *name : { "YCAL1_BUSN_NO", "YCAL2_BUSN_NO", "YCAL9_BUSN_NO" })
        if (data::Field *f = rows->findField(QLatin1String(name)))
            f->setEditMask(QStringLiteral("999-99-99999;0;"));
}

void TfrmQES140::DoSearch()
{
    // On a bad year the method returns before anything is closed, so the rows of the last search
    // stay in the dataset while Mode goes back to 0.
    if (!IsValidDate(medSearchYCAL_YEAR->text() + QStringLiteral("-01-01"), false)) {
        Refuse(medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // One employee is searched over both settlement types.
    if (!edtSearchEMP_NO->text().trimmed().isEmpty())
        rbtSearchYCAL_TYPE_All->setChecked(true);
    // Has to follow the switch to 전체 above, or the old settlement type would still go into the
    // search.
    BuildSearchWhere();
    // The ledger belongs to the previous criteria. Closing it makes PrintForm read it again the
    // next time it is needed.
    cdsBook->close();
    openRows(cdsDef,
        settlement::yearEndRowsSql(dbsDB(), settlement::YearEndShape::Query) + ps::yearEndWhere(SearchWhere)
            + QStringLiteral(" order by A.YCAL_TYPE, E.EMP_AFF_DEPT_CODE, E.EMP_K_NAME, E.EMP_NO"));
    // Done after opening, since it works on the fields the result has brought along.
    setFieldFormats(cdsDef);
    rgrDef->setColumns(rgrDef->columns());
    RefreshListState();
}

// Print and Preview for calculated rows only; Excel with the HR right.
void TfrmQES140::ListStateSet()
{
    // Start from nothing allowed, so that leaving browse mode, a closed dataset or a lacking right
    // takes back what an earlier call had granted.
    AllowPrint = AllowPreview = AllowExcel = 0;
    if (Mode != 0 && cdsDef->isActive() && HasDeptRight(RightAffiliation, QString())) {
        // The test looks at the 정산 button and not at the rows: a list searched with 전체 cannot be
        // printed, even if it contains calculated employees.
        AllowPrint = AllowPreview = rbtSearchYCAL_CALC_YN_Y->isChecked() ? 1 : 0;
        AllowExcel = 1;
    }
}

void TfrmQES140::rbtPrintTotalClick()
{
    // Runs for a click on any print kind and follows the state of the combined one, so the same
    // line both shows and hides the box.
    grbPaperSize->setVisible(rbtPrintTotal->isChecked());
}

void TfrmQES140::DoPreview()
{
    // Preview and print share one path; PreviewFlag tells DoPrint which of the two is running.
    DoPrint();
}

void TfrmQES140::DoPrint()
{
    // Starts with the ledger so that the pointer is valid even if no button is checked. It
    // supplies the caption for the question below, while PrintForm reads the buttons itself.
    QRadioButton *kind = rbtPrintBook;
    for (QRadioButton *b :
        { rbtPrintBook, rbtPrintReceiptTake, rbtPrintReceiptGive, rbtPrintTotal, rbtPrintReceiptRpt })
        if (b->isChecked())
            kind = b;
    // A preview starts without asking. For a real print, any answer other than 6 ends the method
    // before a form is built or a query is run.
    if (PreviewFlag != 1
        && MsgBox(QStringLiteral("출력구분 : ") + kind->text() + QStringLiteral("\n\n출력 하시겠습니까?"),
               QStringLiteral("출력"), MsgQuestion)
            != 6)
        return;
    // PrintForm can return null, and then there is nothing to run. The form is owned by this
    // pointer and lives until RunReport has returned.
    if (const std::unique_ptr<TfrmReceiptForm> form = PrintForm())
        RunReport(form->qrpDef, PreviewFlag == 1);
}

std::unique_ptr<TfrmReceiptForm> TfrmQES140::PrintForm()
{
    std::unique_ptr<TfrmReceiptForm> form;
    if (rbtPrintBook->isChecked()) {
        // The ledger is read once per search and kept until Cancel.
        if (!cdsBook->isActive()) {
            openRows(cdsBook,
                ps::BuildLedgerSql(EmpColumnsSQL(EmpColsBasic, QStringLiteral("N"), SqlExpr("A.YCAL_END_DATE"), true))
                    + ps::yearEndWhere(SearchWhere) + QStringLiteral(" order by A.YCAL_TYPE, N.EMP_K_NAME, N.EMP_NO"));
            setFieldFormats(cdsBook);
        }
        form = std::make_unique<TfrmQEP141>();
        // The form works on its own cursor, so stepping through the records for the report does
        // not move the position in cdsBook.
        form->setRecords(cdsBook->cloneCursor());
    } else if (rbtPrintReceiptTake->isChecked() || rbtPrintReceiptGive->isChecked()) {
        auto receipt = std::make_unique<TfrmQEP142>();
        // The kind of copy has to be set while the pointer still has the type TfrmQEP142; after
        // the move below only the common base type is left. The codes are the ones BitBtn1Click
        // uses for the same two buttons.
        receipt->CopyKind = rbtPrintReceiptTake->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        // Receipts need no query of their own; they print the rows the grid is showing.
        receipt->setRecords(cdsDef->cloneCursor());
        form = std::move(receipt);
    } else if (rbtPrintTotal->isChecked()) {
        // Unlike the ledger, the combined sheet reads the search boxes again and queries anew for
        // every print or preview.
        BuildSearchWhere();
        // The WHERE text occurs twice in this statement, once for the receipt part and once for
        // the ledger part. Both come from the same SearchWhere, so the single binding in openRows
        // fits both. The ledger part asks for just the employee number as its employee column.
        openRows(cdsPrt143,
            ps::combinedSheetSql(
                settlement::yearEndRowsSql(dbsDB(), settlement::YearEndShape::Combined) + ps::yearEndWhere(SearchWhere),
                ps::BuildLedgerSql(QStringLiteral("       N.EMP_NO,\n")) + ps::yearEndWhere(SearchWhere)));
        setFieldFormats(cdsPrt143);
        auto sheet = std::make_unique<TfrmQEP143>();
        if (rbtPrintA3->isChecked())
            sheet->setA3();
        sheet->setRecords(cdsPrt143->cloneCursor());
        form = std::move(sheet);
    }
    // The report copy ("영수증(보고용)") is the viewer's only: no form.
    return form;
}

void TfrmQES140::DoExcel()
{
    if (cdsDef->isActive())
        ExportDataSetToExcel(rgrDef);
}

void TfrmQES140::ControlExit(QWidget *control)
{
    // Only the base class handling depends on the control being enabled; the employee lookup below
    // runs in either case.
    if (control->isEnabled())
        TfrmListForm::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        // The condition is renewed before the name is looked up, so that the popup is set for the
        // year now in the box.
        setLookup();
        LookupCodeName(this, edtSearchEMP_NO);
    }
}

void TfrmQES140::rgrDefDblClick()
{
    // A double click can come before the first search or on an empty list, when there is no
    // current row to read from.
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Both values must be in place before the other program is called, since they tell it which
    // record is meant. YCAL_YEAR has no column in the grid, so the query has to go on delivering
    // it for this jump to work.
    HandOverParam1 = cdsDef->fieldByName(QStringLiteral("YCAL_YEAR")).asString();
    HandOverParam2 = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    RefreshProgram(QStringLiteral("QEI110"));
}

void TfrmQES140::BitBtn1Click()
{
    // Ledger and combined sheet are not receipt copies and leave the code empty. The report copy,
    // code 3, is opened from here and has no form in PrintForm.
    const QString copy = rbtPrintReceiptTake->isChecked() ? QStringLiteral("1")
        : rbtPrintReceiptGive->isChecked()                ? QStringLiteral("2")
        : rbtPrintReceiptRpt->isChecked()                 ? QStringLiteral("3")
                                                          : QString();
    // Uses what is in the boxes at this moment, so the viewer can be opened without searching
    // first, and a search made earlier does not limit it.
    settlement::openYearEndReceipt(medSearchYCAL_YEAR->text(), edtSearchEMP_NO->text(), typeCode(), copy);
}

QString TfrmQES140::typeCode() const
{
    // Shared by the search and the receipt viewer, so both understand the type buttons in the same
    // way. With 전체 checked neither test holds and the code stays empty.
    return rbtSearchYCAL_TYPE_1->isChecked() ? QStringLiteral("1")
        : rbtSearchYCAL_TYPE_2->isChecked()  ? QStringLiteral("2")
                                             : QString();
}
