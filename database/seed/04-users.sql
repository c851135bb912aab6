-- Demo sign-in users. Passwords (demo only, see README): 10000001 insa-admin, 10000002 insa-hr,
-- 10000003 insa-team; 10000009 is a user whose account is no longer in use.
INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN, ADMIN_YN) VALUES
    ('10000001', '관리자', 'pbkdf2-sha256$600000$2Lji5MyPn/efwsx5tf4DNw==$jMbUhP2ILxfl9tV+COG/m/Bm/vPpp3ZDYiS2nwuhWuw=', 'Y', 'Y'),
    ('10000002', '김인사', 'pbkdf2-sha256$600000$VvUbKBkkgF/zDltWeRaYtA==$e2D9Naaj5/4ZdmK0uDN8C1Uj96gwOP+SXfAFzy6XbTM=', 'Y', 'N'),
    ('10000003', '이팀장', 'pbkdf2-sha256$600000$MGRVEvxOsmeGxpY+Cz7Szg==$Y4uIG4ymlkFdIgorKYn+/glSUUdypaC/Yt/Yzcs+zg8=', 'Y', 'N'),
    ('10000009', '박퇴사', 'pbkdf2-sha256$600000$XCKw+NPhpgSsO/g/XGIibQ==$9CNNjVmbjP2SSm5xs4iD8VV1fJ/HH76mgHGzeFe8rVc=', 'N', 'N');
