-- The demo users as an installation sets them up for their work (docs/operations.md "Demo users").

-- The employee's own pay: the personal pay view (개인별급여조회, QDI350) behind his pay password,
-- instead of the list of everyone's statements (QDS170), which is the HR department's.
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'STAFF', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND PROGRAM_ID = 'QDI350';
DELETE FROM ZA140MS WHERE PROJECT_ID = 'INSA' AND PROJECT_LEVEL = 'STAFF' AND PROGRAM_ID = 'QDS170';

-- Every demo user's first pay password, as HR (김인사) sets it on 급여기본 관리 (QDI090): a salted
-- hash of six digits, the form 개인별 급여 비밀번호등록 (QDI360) takes (passwords for the demo only,
-- docs/operations.md).
UPDATE QD040MS SET PAY_PW = CASE EMP_NO
    WHEN '10000001' THEN 'pbkdf2-sha256$600000$GqPdVn+wBtZ04ka1VKa9PQ==$tUvg50RtUNQvMkNP/m5IkCQMbU1nIhJxLAaVydc2JaE='
    WHEN '10000002' THEN 'pbkdf2-sha256$600000$1guNuFIlFzBDehN+iklLoA==$FE++iDbQD8scuh9c1vxh5SgTE6ZInXzUeL6Giab1PEo='
    WHEN '10000003' THEN 'pbkdf2-sha256$600000$MZdCrd32n2ffJ+zZAzMZFA==$BMzlOKftHjhfqmeHKHMYFwr/YNXrcd5e4wLZPqxK24Y='
    WHEN '10190024' THEN 'pbkdf2-sha256$600000$HfoBQgTN2nnpvrxaJ4qBhQ==$0PNCO4DUzKEj7RoMT4GU+eoRO6eEjnrdbJgLDM/1jJ4='
    WHEN '10190014' THEN 'pbkdf2-sha256$600000$IXoKL+zt5Meuu86AFfzFyA==$xEoJD3EXcljxJtb36iW2VsOIhuQhq8ft6kGetZmyvv0='
    WHEN '10190027' THEN 'pbkdf2-sha256$600000$oyyfSsE9lwE1YykpUTW/vw==$SEGqAoNTz79GlyohU8BQmvnvV2cRb31aNJFcgkSO5ec='
    WHEN '10190003' THEN 'pbkdf2-sha256$600000$IkG2vgyqx+VEU0H7zLOwug==$x5GMJ3oRMXi0T4i5obxGRRtpSvcijgdCohVL/SH/4oo='
    WHEN '10190002' THEN 'pbkdf2-sha256$600000$/cGUnVYUVqECKtueQMUGlg==$6ohViBlrqwyk+M0Qb7o/WA0lbPFV7n/X/Phvp6C/Nbg='
    WHEN '10190004' THEN 'pbkdf2-sha256$600000$bsKpWkvIs7zo+MQOoMwwhA==$cr+6fqfZonNFIMS2jFDOjwf29Rq+ABylnKxZl+NTskc='
    WHEN '10190033' THEN 'pbkdf2-sha256$600000$qda+SiTuxaqsq8bzKe4Bjw==$9B//9E2unLcOpVvuW7kqKYPYGjAVSzGwc0aovl4+4H0='
    WHEN '10190001' THEN 'pbkdf2-sha256$600000$IVZrrf84swCNi/gcVjPt2g==$OTQBmL7fV3m+N1b173mzMCBhncdaNNow0mKm+ZxT61A='
    END, U_EMP_NO = '10000002', U_DATE = '2025-12-31 09:00:00', U_IP = '127.0.0.1'
 WHERE EMP_NO IN ('10000001', '10000002', '10000003', '10190024', '10190014', '10190027', '10190003', '10190002',
                  '10190004', '10190033', '10190001');

-- The pay, settlement and personnel clerks work on the HR department's screens: the administrator
-- gives them its right on 권한관리 (QJI060).
UPDATE QA010MS SET EMP_AFF_YN = 'Y', U_EMP_NO = '10000001', U_DATE = '2025-12-31 09:00:00', U_IP = '127.0.0.1'
 WHERE EMP_NO IN ('10190027', '10190003', '10190033');

-- The labour keeper of 식음팀 keeps the labourers wherever they work: by concurrent orders (겸직
-- '18', no duty), confirmed, in the other departments that engage labourers (스키운영팀, 객실팀,
-- 고객서비스팀, 인사팀), whose labourers his screens then list. A post without a duty gives him no
-- say over their employees.
INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_FIX_DATE, ANN_POS_CODE,
    ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_INTER_YN,
    U_EMP_NO, U_DATE, U_IP, INPUT_DATE)
SELECT E.EMP_NO, '202601010' || D.N, '2026-01-01', '18', '01', '202601020' || D.N, '2026-01-01', E.EMP_POS_CODE,
       E.EMP_CLS_CODE, E.EMP_SAL_CLS_CODE, '09', E.EMP_WORK_CODE, D.DEPT, D.DEPT, 'N', '10000001',
       '2025-12-31 09:00:00', '127.0.0.1', '2025-12-31 09:00:00'
  FROM QA010MS E
  CROSS JOIN (SELECT '1' N, '2100' DEPT UNION ALL SELECT '2', '2200' UNION ALL SELECT '3', '2400'
              UNION ALL SELECT '4', '1100') D
 WHERE E.EMP_NO = '10190002';
INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_END_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,
    ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,
    ANN_ACC_DEPT_CODE, U_EMP_NO, U_DATE, U_IP)
SELECT O.EMP_NO, O.ANN_SEQ_NO, O.ANN_DATE, NULL, O.ANN_CODE, O.ANN_REAS_CODE, O.ANN_NO, E.EMP_KIND_CODE, '01',
       O.ANN_POS_CODE, O.ANN_CLS_CODE, O.ANN_SAL_CLS_CODE, O.ANN_DUTY_CODE, O.ANN_WORK_CODE, O.ANN_AFF_DEPT_CODE,
       O.ANN_ACC_DEPT_CODE, O.U_EMP_NO, O.U_DATE, O.U_IP
  FROM QA140MS O JOIN QA010MS E ON E.EMP_NO = O.EMP_NO WHERE O.EMP_NO = '10190002' AND O.ANN_CODE = '18';
