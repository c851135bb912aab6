-- The programs whose screens open only for a user whose own post carries a flag of the personnel
-- master (QA010MS, the column named by POST_FLAG) beside the right over all departments: the
-- appraisal periods for the appraisal officer (EMP_EVAL_YN, "고과담당자만 볼 수 있습니다."). A user
-- without the flag is refused on the screen and, on PostgreSQL, holds nothing of the program's
-- tables either (insa_rights_programs). The screens' gate and the database read this one list.
CREATE TABLE ZA161MS (
  PROGRAM_ID VARCHAR(10) NOT NULL,
  POST_FLAG VARCHAR(30) NOT NULL,
  CONSTRAINT PK_ZA161MS PRIMARY KEY (PROGRAM_ID)
);

INSERT INTO ZA161MS (PROGRAM_ID, POST_FLAG) VALUES ('QAI200', 'EMP_EVAL_YN');
