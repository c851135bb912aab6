-- The demo's other kinds of user, each with the rights his job needs and no more, as the user
-- administration gives them (passwords for the demo only, docs/operations.md "Demo users"):
--   10190024 서지민  insa-division   division head: 시설관리팀 과장, concurrently 본부장 (duty '14') of 시설본부
--   10190014 임시우  insa-keeper     attendance keeper (EMP_WORK_YN) of his section, 리조트운영본부
--   10190027 한시우  insa-pay        pay clerk of 재무팀: the payroll menu
--   10190003 홍수아  insa-settle     settlement clerk of 시설관리팀: the retirement and year-end menu
--   10190002 서수빈  insa-labour     labour keeper of 식음팀: the labourer records, attendance and pay menus
--   10190004 정지민  insa-welfare    welfare keeper of 곤돌라팀: the welfare menu
--   10190033 조민준  insa-personnel  personnel clerk of 인사팀: the personnel menu
--   10190001 조지호  insa-staff      an employee of 객실팀: the self-service screens
-- None of them has the right over all departments (EMP_AFF_YN).
INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN, ADMIN_YN) VALUES
    ('10190024', '서지민', 'pbkdf2-sha256$600000$q5QTjLYIoDlQ+tm3S24G4w==$QQe7sC+rV8HU8PyhxbALDBHAF6nA8X1yQrti5Q/zLUg=', 'Y', 'N'),
    ('10190014', '임시우', 'pbkdf2-sha256$600000$Dql4zgduqwRbjHixWTe6wA==$jnnrg11IUnx+P6NfiuVpvM9AMfSLY1RvA45Mmxd0aNo=', 'Y', 'N'),
    ('10190027', '한시우', 'pbkdf2-sha256$600000$5YcX0btObLUT0xsiI27OKQ==$QJ1d/vbHYjgwuJTtDwyB3zQlkFkXEgFUrKd+BXa4hFg=', 'Y', 'N'),
    ('10190003', '홍수아', 'pbkdf2-sha256$600000$60CxZQ29PJnbHr/bNilfMg==$kbSgqEI+sHeH7cWWNqOQWGNnVyFwaZoljO8uecY+SG8=', 'Y', 'N'),
    ('10190002', '서수빈', 'pbkdf2-sha256$600000$WE5GXFPyDd/Qpn9qh6gFYw==$+yMMwoOaF4PGEbOHVstTJCiFWmxWUU2CAEBb4ygHPyA=', 'Y', 'N'),
    ('10190004', '정지민', 'pbkdf2-sha256$600000$/Aq9d2wfFU8o9+OqmBsh1g==$vajgscUvrwZP38HS0gdgZr1jNv7YmTQstvwq01pcw8Y=', 'Y', 'N'),
    ('10190033', '조민준', 'pbkdf2-sha256$600000$bxurS4+dMXpQ+sHGCx638Q==$TKDfYxbdcCYd+kS0gJmyP6Hydzy+R7QjDmkgHZgrEIY=', 'Y', 'N'),
    ('10190001', '조지호', 'pbkdf2-sha256$600000$ZP3hOShZkyVRGSAN7Wg1yA==$BwyYEejdqTzcnIyTpFSfQ84lam1PQUTYekFCZNGdUuA=', 'Y', 'N');

-- The division head's post: a concurrent order (겸직 '18') over the division, confirmed.
INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_FIX_DATE, ANN_POS_CODE,
    ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_INTER_YN,
    U_EMP_NO, U_DATE, U_IP, INPUT_DATE)
SELECT EMP_NO, '2026010101', '2026-01-01', '18', '01', '2026010101', '2026-01-01', EMP_POS_CODE, EMP_CLS_CODE,
       EMP_SAL_CLS_CODE, '14', '04', '3000', '3000', 'N', '10000001', '2025-12-31 09:00:00', '127.0.0.1',
       '2025-12-31 09:00:00'
  FROM QA010MS WHERE EMP_NO = '10190024';
INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_END_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,
    ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,
    ANN_ACC_DEPT_CODE, U_EMP_NO, U_DATE, U_IP)
SELECT EMP_NO, '2026010101', '2026-01-01', NULL, '18', '01', '2026010101', EMP_KIND_CODE, '01', EMP_POS_CODE,
       EMP_CLS_CODE, EMP_SAL_CLS_CODE, '14', '04', '3000', '3000', '10000001', '2025-12-31 09:00:00', '127.0.0.1'
  FROM QA010MS WHERE EMP_NO = '10190024';

-- The attendance keeper keeps his section's attendance.
UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '10190014';

-- The levels of the clerks' fields: each the menu of his field.
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'PAY', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID = 'M05';
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'SETTLE', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID = 'M06';
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'LABOUR', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID IN ('M07', 'M08', 'M09');
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'WELFARE', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID = 'M10';
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'PERSONNEL', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND MENU_ID = 'M02';
-- An employee's own screens: his overtime applications, certificates, gondola tickets, pay
-- statement and pay password, and his year-end entries.
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'STAFF', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA'
   AND PROGRAM_ID IN ('QBI065', 'QAI110', 'QII370', 'QDS170', 'QDI360', 'QEI110', 'QEI111', 'QEI112', 'QEI113',
                      'QEI114', 'QEI115', 'QEI117', 'QEI120');

-- The leave balances (QBI100) are the HR department's screen, not the team level's.
DELETE FROM ZA140MS WHERE PROJECT_ID = 'INSA' AND PROJECT_LEVEL = 'TEAM' AND PROGRAM_ID = 'QBI100';

INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES
    ('10190024', 'INSA', 'TEAM'),
    ('10190014', 'INSA', 'TEAM'),
    ('10190027', 'INSA', 'PAY'),
    ('10190003', 'INSA', 'SETTLE'),
    ('10190002', 'INSA', 'LABOUR'),
    ('10190004', 'INSA', 'WELFARE'),
    ('10190033', 'INSA', 'PERSONNEL'),
    ('10190001', 'INSA', 'STAFF');
