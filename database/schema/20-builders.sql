-- Tables that the common library's SQL builders and working periods read and that no earlier
-- file creates: the accounts of the accounting system (read only), the pay base day and the
-- information values (kept by the reference settings screens), schools and major subjects (kept
-- by the schooling reference screens). Each owner adds further columns in a later file.

-- Accounts of the accounting system; the program only reads them.
CREATE TABLE VA020MS (
  ACCT_CODE VARCHAR(10) NOT NULL,
  ACCT_NAME VARCHAR(50),
  ACCT_SNAME VARCHAR(50),
  CONSTRAINT PK_VA020MS PRIMARY KEY (ACCT_CODE)
);

-- The pay base day: one row; PAY_DATE is a day of the month ("1" to "31", read as two digits).
CREATE TABLE QJ010MS (
  PAY_DATE VARCHAR(2),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40)
);

-- Information values: "01" the daily closing time, "02" the date restriction switch.
CREATE TABLE QJ050MS (
  INFO_CODE VARCHAR(2) NOT NULL,
  INFO_VALUE VARCHAR(100),
  INFO_REM VARCHAR(200),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ050MS PRIMARY KEY (INFO_CODE)
);

-- Schools under a school kind (Q064) and an area (Q063).
CREATE TABLE QJ020MS (
  EDUC_CLAS VARCHAR(2) NOT NULL,
  AREA_CODE VARCHAR(2) NOT NULL,
  EDUC_CODE VARCHAR(10) NOT NULL,
  EDUC_NAME VARCHAR(50),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ020MS PRIMARY KEY (EDUC_CLAS, AREA_CODE, EDUC_CODE)
);

-- Major courses under a major field (Q065) and their subjects.
CREATE TABLE QJ030MS (
  CLAS_CODE VARCHAR(2) NOT NULL,
  COUR_CODE VARCHAR(10) NOT NULL,
  COUR_NAME VARCHAR(50),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ030MS PRIMARY KEY (CLAS_CODE, COUR_CODE)
);

CREATE TABLE QJ030DT (
  CLAS_CODE VARCHAR(2) NOT NULL,
  COUR_CODE VARCHAR(10) NOT NULL,
  SUBJ_CODE VARCHAR(10) NOT NULL,
  SUBJ_NAME VARCHAR(50),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ030DT PRIMARY KEY (CLAS_CODE, COUR_CODE, SUBJ_CODE),
  CONSTRAINT FK_QJ030DT_QJ030MS FOREIGN KEY (CLAS_CODE, COUR_CODE) REFERENCES QJ030MS (CLAS_CODE, COUR_CODE)
);
