-- The demo company lets its team leaders approve a past day's attendance (the date restriction,
-- information value '02' 일자 제한 여부, off): the daily approval refuses today for everyone and,
-- with the restriction on, every past day to whoever is not in HR, so that a team leader could
-- approve no day at all. The close time ('01' 일 마감 시각, 10:00:00) still ends the changes of
-- today's attendance by anyone outside HR.
UPDATE QJ050MS SET INFO_VALUE = 'N', U_EMP_NO = '10000001', U_DATE = '2026-12-15 09:00:00' WHERE INFO_CODE = '02';
