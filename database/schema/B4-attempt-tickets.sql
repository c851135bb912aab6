-- The outcome of a password try that the server checked (PostgreSQL, insa_password_try), kept
-- until the workstation reads it in a later transaction (insa_password_result): a try whose
-- transaction is rolled back tells nothing. TICKET is the try's random number.
CREATE TABLE ZX961MS (
  TICKET VARCHAR(40) NOT NULL,
  ATTEMPT_KIND VARCHAR(10) NOT NULL,
  EMP_NO VARCHAR(20) NOT NULL,
  RIGHT_YN VARCHAR(1) NOT NULL,
  TRIED_AT VARCHAR(19) NOT NULL,
  CONSTRAINT PK_ZX961MS PRIMARY KEY (TICKET)
);
