-- The demo users as an installation sets them up for their work (docs/operations.md "Demo users").

-- The employee's own pay: the personal pay view (개인별급여조회, QDI350) behind his pay password,
-- instead of the list of everyone's statements (QDS170), which is the HR department's.
INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID)
SELECT PROJECT_ID, 'STAFF', PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'INSA' AND PROGRAM_ID = 'QDI350';
DELETE FROM ZA140MS WHERE PROJECT_ID = 'INSA' AND PROJECT_LEVEL = 'STAFF' AND PROGRAM_ID = 'QDS170';

-- Every demo user's first pay password, as HR (김인사) sets it on 급여기본 관리 (QDI090): a salted
-- hash of "pay-" and the word of his sign-in password (passwords for the demo only).
UPDATE QD040MS SET PAY_PW = CASE EMP_NO
    WHEN '10000001' THEN 'pbkdf2-sha256$600000$e+kLydhzMSHf22HFEXQ0pw==$ncd2ISn/Xcgo4a71tD8IXkO0AAdVmGrCv8RVr3wUqBM='
    WHEN '10000002' THEN 'pbkdf2-sha256$600000$3vWniOiX0WXil7ZKOcIV7w==$hXmwAPhxjt9gNvaBz6aoxOLTwh0m5TFVI+6UPWQp4+4='
    WHEN '10000003' THEN 'pbkdf2-sha256$600000$emu4ugXhHFOiBBhCOL7w0A==$TlyjPst1/q0AEUsigbIaaC2uTiA+UHkHVQt5cSPBtaE='
    WHEN '10190024' THEN 'pbkdf2-sha256$600000$iifDQ1UbKkMsx9W2QyQDIQ==$SXHScjXg9QKcBJOvJYihpgVIE1haEfjQFb82IBnYJk4='
    WHEN '10190014' THEN 'pbkdf2-sha256$600000$jwNQuraFGlUD9Sb5sboGMg==$lTUOD3dJs/DeHv8P7ylX+NM+kIozL4aQ9eudzMhTvzk='
    WHEN '10190027' THEN 'pbkdf2-sha256$600000$4FOzxv/+OwRb0TsroKiLjg==$2PImhBC4JQyj+z/s+j6wboIFlhhEH19IsQk5mYcaayg='
    WHEN '10190003' THEN 'pbkdf2-sha256$600000$VJpox89q03Zr1N8glg9olA==$+xMRnY5EEoAFkNAkQmJb+YoqGvpotjtiM3I/OJ1ZjaE='
    WHEN '10190002' THEN 'pbkdf2-sha256$600000$iWGb149RkrRrhK5qBBv6JA==$mz0eeRfL5q7m1CUcOzfDHeKNGBnv5y4PD0JfbGtdeIM='
    WHEN '10190004' THEN 'pbkdf2-sha256$600000$7ibY8bbsIbzykmVjfMdcHg==$yBQvIQWXfRQhj88tRyWe8DVOISjiqWwpSYYCzPkiV4U='
    WHEN '10190033' THEN 'pbkdf2-sha256$600000$/q/MnTQkNbiZ4YtuIIXuhw==$gBfPmpvCMWFQohXDbt+VEjEV+T82MpzSTWZaozkVkEM='
    WHEN '10190001' THEN 'pbkdf2-sha256$600000$KVObGjFDuLlSITVfAxpSfA==$8IQpZEoo/NKQRfMnwfhllfqBhkQQH8Pj5TKGtCHddOc='
    END, U_EMP_NO = '10000002', U_DATE = '2025-12-31 09:00:00', U_IP = '127.0.0.1'
 WHERE EMP_NO IN ('10000001', '10000002', '10000003', '10190024', '10190014', '10190027', '10190003', '10190002',
                  '10190004', '10190033', '10190001');

-- The pay, settlement and personnel clerks work on the HR department's screens: the administrator
-- gives them its right on 권한관리 (QJI060).
UPDATE QA010MS SET EMP_AFF_YN = 'Y', U_EMP_NO = '10000001', U_DATE = '2025-12-31 09:00:00', U_IP = '127.0.0.1'
 WHERE EMP_NO IN ('10190027', '10190003', '10190033');

-- The labour keeper of 식음팀 keeps the labourers of his section (리조트운영본부), who work in its
-- four teams: the keeper's flag, as for the attendance keeper.
UPDATE QA010MS SET EMP_WORK_YN = 'Y', U_EMP_NO = '10000001', U_DATE = '2025-12-31 09:00:00', U_IP = '127.0.0.1'
 WHERE EMP_NO = '10190002';
