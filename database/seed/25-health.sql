-- Demo check-up institutions (the look-up of the health-check results offers them).
INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME, HOSP_PERSON, HOSP_TEL, HOSP_AREA, U_EMP_NO, U_DATE, U_IP) VALUES
    ('H001', '서울중앙병원', '김검진', '0234101234', '서울', '10000001', '2025-01-02 09:00:00', '127.0.0.1'),
    ('H002', '강원건강검진센터', '박건강', '0332205678', '강원', '10000001', '2025-01-02 09:00:00', '127.0.0.1'),
    ('H003', '부산종합검진센터', '이의료', '0514309012', '부산', '10000001', '2025-01-02 09:00:00', '127.0.0.1');
