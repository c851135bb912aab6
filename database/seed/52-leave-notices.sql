-- The leave notices of users without the personnel right on the personal annual-leave view: the
-- closing month and the submission deadline the notices carry (QJ050MS).
INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE, INFO_REM, U_EMP_NO, U_DATE, U_IP) VALUES
    ('21', '202510', '연차 통지서 근태마감월(일반 사용자)', '10000001', '2024-12-31 09:00:00', '127.0.0.1'),
    ('22', '2025-10-27', '연차 통지서 제출기한(일반 사용자)', '10000001', '2024-12-31 09:00:00', '127.0.0.1');
