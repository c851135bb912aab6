-- Leave balances: the work kind counted as business-season leave (Q045 ITEM2 holds a kind's
-- balance bucket) and the values of the holiday-point day value (QJ050MS): the wage floor and
-- the wages that value the days of an employee below it on the screen and in the export.
INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM2, ITEM15) VALUES
    ('Q045', '37', '영업휴가', 'BUSY', '27');

INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE, INFO_REM, U_EMP_NO, U_DATE, U_IP) VALUES
    ('04', '957220', '포인트 일당 기준임금 하한', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('05', '957220', '하한 미만 포인트 일당 기준임금(화면)', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('06', '1914440', '하한 미만 포인트 일당 기준임금(엑셀)', '10000001', '2024-12-31 09:00:00', '127.0.0.1');
