-- The department codes of the weekly headcount report (QJ050MS): the HR departments counted
-- under another, the yearly comparison's further mappings, the subtotal departments of the print
-- and the departments whose rows always or never print the team's name.
INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE, INFO_REM, U_EMP_NO, U_DATE, U_IP) VALUES
    ('31', '0131:0132,0117:0011,0119:0029,0122:0123,0124:0064,0125:0126,0128:0138,9170:0069', '주간보고 인사부서 통합', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('32', '9121:0116', '연간비교 인사부서 통합(두 일자)', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('33', '0178:0203,0050:0201', '연간비교 인사부서 통합(이전 일자)', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('34', '0123,0036', '주간보고 소계 인쇄 부서', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('35', '0200', '주간보고 팀명 항상 인쇄 부서', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('36', '0008', '주간보고 팀명 인쇄 안 하는 부서', '10000001', '2024-12-31 09:00:00', '127.0.0.1');
