-- The programs whose screens only the HR department opens: a user whose own post lacks the right
-- over all departments (QA010MS.EMP_AFF_YN) is refused on the screen ("인사부서에서만 사용이
-- 가능한 화면입니다.") and, on PostgreSQL, holds nothing of the program's tables either
-- (insa_rights_programs). The screens' gate (CheckHrScreen) and the database read this one list.
CREATE TABLE ZA160MS (
  PROGRAM_ID VARCHAR(10) NOT NULL,
  CONSTRAINT PK_ZA160MS PRIMARY KEY (PROGRAM_ID)
);

INSERT INTO ZA160MS (PROGRAM_ID) VALUES
    ('QAI150'), ('QAI170'), ('QAI210'), ('QAS130'), ('QAS140'), ('QAS160'), ('QAS190'), ('QAS210'), ('QBI080'),
    ('QBI160'), ('QBI270'), ('QBI280'), ('QBS170'), ('QBS190'), ('QCI010'), ('QCI020'), ('QCI030'), ('QDI010'),
    ('QDI020'), ('QDI030'), ('QDI080'), ('QDI090'), ('QDI110'), ('QDI120'), ('QDI140'), ('QDI200'), ('QDI210'),
    ('QDI260'), ('QDI340'), ('QDS100'), ('QDS130'), ('QDS150'), ('QDS160'), ('QDS170'), ('QDS180'), ('QDS185'),
    ('QDS190'), ('QDS210'), ('QDS240'), ('QDS250'), ('QDS270'), ('QDS280'), ('QDS290'), ('QDS300'), ('QDS310'),
    ('QDS320'), ('QEI010'), ('QEI030'), ('QEI040'), ('QEI080'), ('QEI130'), ('QEI150'), ('QES020'), ('QES050'),
    ('QES070'), ('QES090'), ('QES140'), ('QGI115'), ('QGI116'), ('QGS110'), ('QGS210'), ('QGS250'), ('QGS260'),
    ('QII080'), ('QII180'), ('QIS090'), ('QJI050'), ('QMM111');
