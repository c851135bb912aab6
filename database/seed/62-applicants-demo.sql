-- Demo web applications of two recruitment intakes, as the web application system writes them
-- (personal columns protected, mobiles and telephones as digits). Their screening picks schools,
-- majors and certificates from the reference codes of 20-settings.sql, one set for the company.

INSERT INTO QG910MS (LAB_NO, CHK_GISU, WORK_FORM, ACCEPT_FLAG, WRI_DATE, CNT_NO, WISH_CNT, PRE_DEPT, PRE_YN,
    WORK_AREA1, WORK_AREA2, WORK_AREA3, WORK_DAY_FROM, WORK_DAY_TO, EQUIPMENT, TRAINING, LIFE_AREA, FORLIVE,
    LAB_K_NAME, LAB_C_NAME, RESI_NO, LAB_ZIP, LAB_ADDR1, LAB_ADDR2, LAB_TEL, LAB_MOBI, LAB_EMAIL, HLTH_HGHT,
    HLTH_WGHT, LAB_RLF_YN, LAB_OBS_YN, HGH_SCHL_NAME, HGH_SCHL_DIV, HGH_SCHL_TRM_FROM, HGH_SCHL_TRM_TO,
    UNI_SCHL_NAME, UNI_SCHL_DEPT, UNI_SCHL_DIV, UNI_SCHL_TRM_FROM, UNI_SCHL_TRM_TO, CAR_TRM_FROM1, CAR_TRM_TO1,
    CAR_DEPT1, CAR_JOB1, CERT_NAME1, LANG_CODE1, LANG_EXAM_NAME1, LANG_PNT1, LANG_DATE1, FAM_RET1, FAM_NAME1,
    FAM_AGE1, INTR_GRO_PRO, INTR_APL_CAU) VALUES
    ('25000101', '25-04-01', '계절직', 'Y', '2025-04-03 09:12:40', '1', '1', '리프트팀', 'Y', '리프트', '매표', NULL,
     '2025-12-01', '2026-03-15', '유', 'M', '평창', '내국인', '김도윤', '金度潤', FN_ZA010MS_03('0103153234561'),
     '25464', FN_ZA010MS_10('강원특별자치도 평창군 대관령면'), FN_ZA010MS_10('횡계리 12'), FN_ZA010MS_03('0333361234'),
     FN_ZA010MS_03('01023415566'), FN_ZA010MS_03('doyun@example.kr'), '178', '70', 'N', 'N', '평창고등학교', '졸업',
     '2017-03-02', '2020-02-10', '강원대학교', '레저스포츠학과', '재학', '2020-03-02', NULL, '2023-12-01',
     '2024-02-28', '하린리조트', '리프트 안내', '스키지도자 3급', '01', 'TOEIC', '750', '2024-05-12', '01', '김정호',
     '55', '평창에서 자랐습니다.', '겨울 시즌 동안 성실히 근무하겠습니다.'),
    ('25000102', '25-04-01', '계절직', NULL, '2025-04-04 14:02:11', NULL, '2', NULL, NULL, '매표', '렌탈', '식음',
     '2025-12-15', '2026-02-28', '무', 'L', '강릉', '내국인', '이서연', NULL, FN_ZA010MS_03('0208224234562'),
     '25534', FN_ZA010MS_10('강원특별자치도 강릉시 교동'), FN_ZA010MS_10(' '), NULL,
     FN_ZA010MS_03('0107788990'), FN_ZA010MS_03('seoyeon@example.kr'), '163', '52', 'N', 'N', '강릉여자고등학교',
     '졸업', '2018-03-02', '2021-02-05', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, '고객을 먼저 생각하는 사람입니다.', '매표 업무를 경험하고 싶습니다.'),
    ('25000103', '25-04-01', '주말근무', 'N', '2025-04-05 20:45:03', NULL, '1', NULL, NULL, '식음', NULL, NULL,
     '2025-12-06', '2026-03-01', '무', 'H', '원주', '내국인', '박지호', NULL, FN_ZA010MS_03('9911071234563'), '26354',
     FN_ZA010MS_10('강원특별자치도 원주시 단구동'), FN_ZA010MS_10('101동 202호'), NULL, FN_ZA010MS_03('01055512345'),
     NULL, '181', '77', 'Y', 'N', '원주고등학교', '졸업', '2015-03-02', '2018-02-09', '연세대학교', '경영학과', '졸업',
     '2019-03-04', '2025-02-20', NULL, NULL, NULL, NULL, NULL, '01', 'TOEIC', '905', '2024-11-03', NULL, NULL, NULL,
     NULL, NULL),
    ('25000104', '25-04-01', '경기도우미', NULL, '2025-04-06 08:30:00', NULL, NULL, NULL, NULL, '골프', NULL, NULL,
     '2025-04-20', '2025-10-31', '무', NULL, '홍천', '내국인', '최유나', NULL, FN_ZA010MS_03('0005054234564'), NULL,
     NULL, NULL, NULL, FN_ZA010MS_03('01099887766'), NULL, NULL, NULL, 'N', 'N', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    ('25000201', '25-04-02', '계절직', 'X', '2025-09-10 11:00:00', NULL, '3', NULL, NULL, '객실', NULL, NULL,
     '2026-01-02', '2026-02-28', '무', NULL, '서울', '외국인', 'Tran Van An', NULL, FN_ZA010MS_03('0001017234561'),
     NULL, FN_ZA010MS_10('서울특별시 종로구'), NULL, NULL, FN_ZA010MS_03('01012121212'), NULL, '170', '62', 'N', 'N',
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL);

-- The demo's personnel users screen both intakes, the larger first.
INSERT INTO QG920MS (PROGRAM_ID, EMP_NO, CHK_GISU, SORT_ORD) VALUES
    ('QGI030', '10000001', '25-04-02', 2),
    ('QGI030', '10000001', '25-04-01', 1),
    ('QGI030', '10000002', '25-04-02', 2),
    ('QGI030', '10000002', '25-04-01', 1),
    ('QGI035', '10000001', '25-04-02', 2),
    ('QGI035', '10000001', '25-04-01', 1),
    ('QGI035', '10000002', '25-04-02', 2),
    ('QGI035', '10000002', '25-04-01', 1)
ON CONFLICT (PROGRAM_ID, EMP_NO, CHK_GISU) DO NOTHING;
