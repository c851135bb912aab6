-- The January pay results that 98-daily-income-demo.sql gives a few demo labourers carry income and
-- resident taxes that the labourers' withholding would not take: a day labourer's income tax is
-- taken only from the taxable pay (the pay less the non-taxable meal) above the daily exemption
-- (QH020MS EXCE_DAIL of the period in force) for each day worked, and the demo's day rates lie
-- below it. The rows that the rule leaves untaxed are set to what it gives: no tax.
UPDATE QG120MS
   SET TAX_INCM = 0, TAX_RESD = 0
 WHERE OCCU_MONT = SUBSTR(SYS_DATE(), 1, 4) || '01' AND U_EMP_NO = '10000001'
   AND U_DATE = SUBSTR(SYS_DATE(), 1, 4) || '-02-10 09:00:00'
   AND TOT_PAYM_AMOU - COALESCE((SELECT F.FREETAX_MEAL FROM QG200MS F
                                  WHERE F.LAB_NO = QG120MS.LAB_NO AND F.PAY_YM = QG120MS.OCCU_MONT), 0)
       <= (SELECT E.EXCE_DAIL FROM QH020MS E
            WHERE E.FROM_DATE = (SELECT MAX(P.FROM_DATE) FROM QH020MS P
                                  WHERE P.FROM_DATE <= SUBSTR(SYS_DATE(), 1, 4) || '-01-31'
                                    AND P.EXCE_DAIL IS NOT NULL)) * CASE WHEN TOT_WORK_DAY > 0 THEN TOT_WORK_DAY ELSE 1 END;
