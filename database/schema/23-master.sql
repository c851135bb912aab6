-- Tables that the employee master reads and that belong to later screens, created here from
-- their owners' definitions: the certificate fields and certificates of the reference tables,
-- the health-check institutions and the health-check results.

-- Certificate fields under a certificate grade (Q066) and the certificates of each field.
CREATE TABLE QJ040MS (
  CERT_CLAS VARCHAR(2) NOT NULL,
  SPEC_CODE VARCHAR(10) NOT NULL,
  SPEC_NAME VARCHAR(50),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ040MS PRIMARY KEY (CERT_CLAS, SPEC_CODE)
);

CREATE TABLE QJ040DT (
  CERT_CLAS VARCHAR(2) NOT NULL,
  SPEC_CODE VARCHAR(10) NOT NULL,
  CERT_CODE VARCHAR(10) NOT NULL,
  CERT_NAME VARCHAR(50),
  U_EMP_NO VARCHAR(8),
  U_DATE VARCHAR(19),
  U_IP VARCHAR(40),
  CONSTRAINT PK_QJ040DT PRIMARY KEY (CERT_CLAS, SPEC_CODE, CERT_CODE),
  CONSTRAINT FK_QJ040DT_QJ040MS FOREIGN KEY (CERT_CLAS, SPEC_CODE) REFERENCES QJ040MS (CERT_CLAS, SPEC_CODE)
);

-- The health-check institutions and results (QA190MS, QA180DT) are defined with their own
-- screens in 25-health.sql.
