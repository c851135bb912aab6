-- The demo users' levels and exceptions: the HR user loses the rights screen (QJI060) and gets
-- the SMS status screen (QMS040) beyond the HR level.
INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES
    ('10000001', 'INSA', 'ADMIN'),
    ('10000002', 'INSA', 'HR'),
    ('10000003', 'INSA', 'TEAM');

INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES
    ('10000002', 'INSA', 'QJI060', 'N'),
    ('10000002', 'INSA', 'QMS040', 'Y');
